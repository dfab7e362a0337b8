# Provides number_swap_warnings: the warnings of every C and C++ target of the project, errors where
# NUMBER_SWAP_WERROR says.
add_library(number_swap_warnings INTERFACE)
target_compile_options(number_swap_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Wnull-dereference
    -Wdouble-promotion -Wformat=2 -Wcast-qual -Wundef -Wmissing-declarations
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<BOOL:${NUMBER_SWAP_WERROR}>:-Werror>)
