# number_swap_install_hint(VARIABLE PACKAGE...): VARIABLE becomes the words by which each message of
# the build, the cross toolchain's and the packaging's too, names what to install.
function(number_swap_install_hint variable)
    list(JOIN ARGN " " packages)
    set(${variable} "(Debian: apt-get install ${packages})" PARENT_SCOPE)
endfunction()
