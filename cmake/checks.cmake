# What this toolchain can do, checked by building small programs with it.
#
# number_swap_flag_works(VARIABLE COMPILE|LINK FLAG): VARIABLE is true where this toolchain takes
# FLAG and acts on it. A flag that the compiler or the linker accepts with only a warning that it
# does nothing ("argument unused during compilation", "-z ... ignored") counts as not taken, so
# that no flag is listed as in effect when it is not; CMake's own flag checks count it as taken.
#
# number_swap_builds(VARIABLE SOURCE FLAGS LINK_FLAGS): VARIABLE is true where the C++ SOURCE
# compiles with the list FLAGS and links with LINK_FLAGS. A failure is not kept in the cache, so
# that it is checked again once a missing package is there.
include(CheckCXXSourceCompiles)

function(number_swap_flag_works variable kind flag)
    set(CMAKE_REQUIRED_QUIET ON)
    if(kind STREQUAL "LINK")
        set(CMAKE_REQUIRED_LINK_OPTIONS ${flag})
    else()
        set(CMAKE_REQUIRED_FLAGS ${flag})
    endif()
    # The patterns match the tools' own messages, which begin "warning:" or "error:", and never
    # the command lines beside them, whose paths may hold any word.
    set(message "(warning|error): [^\n]*")
    check_cxx_source_compiles("int main() { return 0; }" ${variable}
        FAIL_REGEX "${message}argument unused" "${message}ignored" "${message}unknown argument"
                   "${message}unrecognized" "${message}not supported" "${message}unsupported")
endfunction()

function(number_swap_builds variable source flags link_flags)
    set(CMAKE_REQUIRED_FLAGS ${flags})
    set(CMAKE_REQUIRED_LINK_OPTIONS ${link_flags})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("${source}" ${variable})
    set(builds ${${variable}})
    if(NOT builds)
        unset(${variable} CACHE)
    endif()
    set(${variable} ${builds} PARENT_SCOPE)
endfunction()
