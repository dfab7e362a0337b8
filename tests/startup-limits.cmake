# The start-up guard's limit: the program's instructions over the floor's, which callgrind counts
# the same on every run, in an empty environment. Each limit sits a little above what Debian 12,
# 13 and unstable measure for that runtime and link; doc/start-up.md gives the figures.
if(NUMBER_SWAP_RUNTIME_IN_USE STREQUAL "libc++" AND NUMBER_SWAP_STATIC_PIE)
    set(startup_limit 2.20)
elseif(NUMBER_SWAP_RUNTIME_IN_USE STREQUAL "libc++")
    set(startup_limit 1.95)
elseif(NUMBER_SWAP_STATIC_PIE)
    set(startup_limit 3.25)  # no preset builds it, so it is measured on Debian 12 alone
else()
    set(startup_limit 2.30)
endif()
