# Provides number_swap_flag_works(VARIABLE COMPILE|LINK FLAG): VARIABLE is true where this
# toolchain takes FLAG and acts on it. A flag that the compiler or the linker accepts with only a
# warning that it does nothing ("argument unused during compilation", "-z ... ignored") counts as
# not taken, so that no flag is listed as in effect when it is not.
include(CheckCXXSourceCompiles)

function(number_swap_flag_works variable kind flag)
    set(CMAKE_REQUIRED_QUIET ON)
    if(kind STREQUAL "LINK")
        set(CMAKE_REQUIRED_LINK_OPTIONS ${flag})
    else()
        set(CMAKE_REQUIRED_FLAGS ${flag})
    endif()
    check_cxx_source_compiles("int main() { return 0; }" ${variable}
        FAIL_REGEX "argument unused" "ignored" "unknown argument" "unrecognized" "not supported"
                   "unsupported")
endfunction()
