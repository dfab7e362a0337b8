# Provides the program's runtime and link: number_swap_runtime (the interface library of the C++
# runtime in use, NUMBER_SWAP_RUNTIME_IN_USE, which `auto` resolves), the function of the same name
# that makes such a library for either runtime, number_swap_program, which builds main.cpp as the
# program is built, and number_swap_compile_as_program, which compiles another target's sources so.
include(CheckCXXSourceCompiles)

# number_swap_libcxx_assertions(VARIABLE): the definition that turns on libc++'s counterpart of
# _GLIBCXX_ASSERTIONS, its basic precondition checks, in the spelling this libc++ takes. From
# libc++ 18 on they are the "fast" hardening mode; libc++ 15 to 17 call them assertions; older ones
# take _LIBCPP_DEBUG=0. Each newer libc++ ignores the older spellings without a word, and Debian's
# defaults to no checks at all, so the spelling is found from the headers and the hardening probe
# checks that it took.
function(number_swap_libcxx_assertions variable)
    set(CMAKE_REQUIRED_FLAGS -stdlib=libc++)
    set(CMAKE_REQUIRED_QUIET ON)
    # <cstddef> brings in libc++'s configuration, where each mechanism names its settings.
    foreach(setting IN ITEMS HARDENING_MODE_FAST ENABLE_ASSERTIONS_DEFAULT)
        check_cxx_source_compiles(
            "#include <cstddef>\n#ifndef _LIBCPP_${setting}\n#error\n#endif\nint main() {}"
            NUMBER_SWAP_LIBCXX_HAS_${setting})
    endforeach()
    if(NUMBER_SWAP_LIBCXX_HAS_HARDENING_MODE_FAST)
        set(${variable} _LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_FAST PARENT_SCOPE)
    elseif(NUMBER_SWAP_LIBCXX_HAS_ENABLE_ASSERTIONS_DEFAULT)
        set(${variable} _LIBCPP_ENABLE_ASSERTIONS=1 PARENT_SCOPE)
    else()
        set(${variable} _LIBCPP_DEBUG=0 PARENT_SCOPE)
    endif()
endfunction()
# number_swap_runtime(TARGET RUNTIME MISSING): an interface library TARGET with the flags that build
# a program on RUNTIME (libstdc++ or libc++), linked in or shared as NUMBER_SWAP_STATIC_RUNTIME says,
# and loading no library the program does not use (clang adds libm to every C++ link). Where this
# toolchain cannot build on RUNTIME, TARGET is not made and MISSING says why and what to install.
function(number_swap_runtime target runtime missing)
    set(compile_flags)
    set(link_flags)
    if(runtime STREQUAL "libc++")
        if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            string(CONCAT reason "libc++ needs clang++: configure with -DCMAKE_CXX_COMPILER=clang++ "
                                 "(Debian: apt-get install clang libc++-dev libc++abi-dev)")
            set(${missing} ${reason} PARENT_SCOPE)
            return()
        endif()
        set(compile_flags -stdlib=libc++)
        set(link_flags -stdlib=libc++)
    endif()
    if(NUMBER_SWAP_STATIC_RUNTIME)
        # For libc++ this brings its ABI library with it, and libgcc's unwinder, which costs fewer
        # start-up instructions than LLVM's libunwind.
        list(APPEND link_flags -static-libstdc++ -static-libgcc)
    endif()
    if(runtime STREQUAL "libc++")
        set(CMAKE_REQUIRED_FLAGS ${compile_flags})
        set(CMAKE_REQUIRED_LINK_OPTIONS ${link_flags})
        set(CMAKE_REQUIRED_QUIET ON)
        string(MAKE_C_IDENTIFIER "NUMBER_SWAP_LINKS_${link_flags}" check)
        check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }"
                                  ${check})
        if(NOT ${check})
            unset(${check} CACHE)  # checked again once the packages are there
            # The unversioned packages are those of the release's own clang++.
            string(CONCAT reason "clang++ cannot link LLVM's libc++ "
                                 "(Debian: apt-get install libc++-dev libc++abi-dev)")
            set(${missing} ${reason} PARENT_SCOPE)
            return()
        endif()
    endif()
    add_library(${target} INTERFACE)
    target_compile_options(${target} INTERFACE ${compile_flags})
    if(runtime STREQUAL "libc++")
        number_swap_libcxx_assertions(assertions)
        target_compile_definitions(${target} INTERFACE ${assertions})
    endif()
    target_link_options(${target} INTERFACE ${link_flags} LINKER:--as-needed)
    set(${missing} "" PARENT_SCOPE)
endfunction()

# NUMBER_SWAP_RUNTIME_IN_USE: the runtime the program is built on, what `auto` resolved to.
# NUMBER_SWAP_LIBCXX_MISSING: why `auto` did not take libc++, once said here.
set(NUMBER_SWAP_LIBCXX_MISSING)
if(NUMBER_SWAP_CXX_RUNTIME STREQUAL "auto")
    if(NUMBER_SWAP_SANITIZE)
        set(NUMBER_SWAP_LIBCXX_MISSING "the sanitizers need the shared libstdc++")
    else()
        number_swap_runtime(number_swap_runtime libc++ NUMBER_SWAP_LIBCXX_MISSING)
    endif()
    if(NUMBER_SWAP_LIBCXX_MISSING)
        set(NUMBER_SWAP_RUNTIME_IN_USE libstdc++)
        message(STATUS "number-swap is built on libstdc++, since ${NUMBER_SWAP_LIBCXX_MISSING}; on "
                       "libc++ it starts faster")
    else()
        set(NUMBER_SWAP_RUNTIME_IN_USE libc++)
        message(STATUS "number-swap is built on libc++, on which it starts faster than on "
                       "libstdc++")
    endif()
else()
    set(NUMBER_SWAP_RUNTIME_IN_USE ${NUMBER_SWAP_CXX_RUNTIME})
endif()
if(NOT TARGET number_swap_runtime)
    number_swap_runtime(number_swap_runtime ${NUMBER_SWAP_RUNTIME_IN_USE} runtime_missing)
    if(runtime_missing)
        message(FATAL_ERROR "NUMBER_SWAP_CXX_RUNTIME=${NUMBER_SWAP_CXX_RUNTIME}: ${runtime_missing}")
    endif()
endif()

# number_swap_program(TARGET RUNTIME_TARGET [KEEP_UNREACHED_CODE] [UNPACKED_RELOCATIONS]): main.cpp
# built as the program is, on the runtime library that number_swap_runtime made, and linked to
# start fast. The runtime archives keep each function in its own section, so the program drops every
# one it does not reach, unless KEEP_UNREACHED_CODE; and its relative relocations are stored packed
# where the linker can (glibc 2.36 and later apply them in a fraction of the time), unless
# UNPACKED_RELOCATIONS. The two exceptions are the builds that test the start-up checks.
number_swap_flag_works(NUMBER_SWAP_HAVE_PACKED_RELOCS LINK -Wl,-z,pack-relative-relocs)
function(number_swap_program target runtime_target)
    cmake_parse_arguments(PARSE_ARGV 2 arg "KEEP_UNREACHED_CODE;UNPACKED_RELOCATIONS" "" "")
    add_executable(${target} ${PROJECT_SOURCE_DIR}/main.cpp)
    number_swap_compile_as_program(${target} ${runtime_target})
    if(NOT arg_KEEP_UNREACHED_CODE)
        target_link_options(${target} PRIVATE LINKER:--gc-sections)
    endif()
    if(NUMBER_SWAP_HAVE_PACKED_RELOCS AND NOT arg_UNPACKED_RELOCATIONS)
        target_link_options(${target} PRIVATE LINKER:-z,pack-relative-relocs)
    endif()
endfunction()

# number_swap_compile_as_program(TARGET RUNTIME_TARGET): TARGET's sources are compiled with the
# program's standard, warnings, instrumentation, hardening and path mapping, on RUNTIME_TARGET.
function(number_swap_compile_as_program target runtime_target)
    target_compile_features(${target} PRIVATE cxx_std_17)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
    target_link_libraries(${target} PRIVATE number_swap_warnings number_swap_instrumentation
                                            number_swap_hardening number_swap_reproducible
                                            ${runtime_target})
endfunction()

