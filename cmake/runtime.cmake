# Provides the C++ runtime that the program is built on: number_swap_cxx_runtime, the interface
# library of the runtime in use, NUMBER_SWAP_RUNTIME_IN_USE, which `auto` resolves, and
# number_swap_add_cxx_runtime, which makes such a library for either runtime.

# number_swap_add_cxx_runtime(TARGET RUNTIME MISSING): an interface library TARGET with the flags
# that build a program on RUNTIME (libstdc++ or libc++), linked in or shared as
# NUMBER_SWAP_STATIC_RUNTIME says, and loading no library the program does not use (clang adds libm
# to every C++ link). Where this toolchain cannot build on RUNTIME, TARGET is not made and MISSING
# says why and what to install.
function(number_swap_add_cxx_runtime target runtime missing)
    set(compile_flags)
    set(link_flags)
    if(runtime STREQUAL "libc++")
        if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
            number_swap_install_hint(hint clang libc++-dev libc++abi-dev)
            set(${missing} "libc++ needs clang++: configure with -DCMAKE_CXX_COMPILER=clang++ ${hint}"
                PARENT_SCOPE)
            return()
        endif()
        set(compile_flags -stdlib=libc++)
        set(link_flags -stdlib=libc++)
    endif()
    # -static-pie (cmake/static-pie.cmake) links every library in; -static-libstdc++ on top of it
    # would bring libc.so.6 back.
    if(NUMBER_SWAP_STATIC_RUNTIME AND NOT NUMBER_SWAP_STATIC_PIE)
        # For libc++ this brings its ABI library with it, and libgcc's unwinder, which costs fewer
        # start-up instructions than LLVM's libunwind.
        list(APPEND link_flags -static-libstdc++ -static-libgcc)
    endif()
    if(runtime STREQUAL "libc++")
        # Linked as the program is: position-independent, static where it is.
        set(check_link_flags ${link_flags} ${CMAKE_CXX_LINK_OPTIONS_PIE})
        string(MAKE_C_IDENTIFIER "NUMBER_SWAP_LINKS_${check_link_flags}" check)
        number_swap_builds(${check} "#include <iostream>\nint main() { std::cout << 1 << std::endl; }"
                           "${compile_flags};-fPIE" "${check_link_flags}")
        if(NOT ${check})
            # The unversioned packages are those of the release's own clang++.
            number_swap_install_hint(hint libc++-dev libc++abi-dev)
            set(${missing} "clang++ cannot link LLVM's libc++ ${hint}" PARENT_SCOPE)
            return()
        endif()
    endif()
    add_library(${target} INTERFACE)
    target_compile_options(${target} INTERFACE ${compile_flags})
    target_link_options(${target} INTERFACE ${link_flags} LINKER:--as-needed)
    set(${missing} "" PARENT_SCOPE)
endfunction()

# NUMBER_SWAP_LIBCXX_MISSING: why `auto` did not take libc++, once said here.
set(NUMBER_SWAP_LIBCXX_MISSING)
if(NUMBER_SWAP_CXX_RUNTIME STREQUAL "auto")
    number_swap_add_cxx_runtime(number_swap_cxx_runtime libc++ NUMBER_SWAP_LIBCXX_MISSING)
    if(NUMBER_SWAP_LIBCXX_MISSING)
        set(NUMBER_SWAP_RUNTIME_IN_USE libstdc++)
        message(STATUS "${PROJECT_NAME} is built on libstdc++, since ${NUMBER_SWAP_LIBCXX_MISSING}; on "
                       "libc++ it starts faster")
    else()
        set(NUMBER_SWAP_RUNTIME_IN_USE libc++)
        message(STATUS "${PROJECT_NAME} is built on libc++, on which it starts faster than on "
                       "libstdc++")
    endif()
else()
    set(NUMBER_SWAP_RUNTIME_IN_USE ${NUMBER_SWAP_CXX_RUNTIME})
endif()
if(NOT TARGET number_swap_cxx_runtime)
    number_swap_add_cxx_runtime(number_swap_cxx_runtime ${NUMBER_SWAP_RUNTIME_IN_USE} missing)
    if(missing)
        message(FATAL_ERROR "NUMBER_SWAP_CXX_RUNTIME=${NUMBER_SWAP_CXX_RUNTIME}: ${missing}")
    endif()
endif()
