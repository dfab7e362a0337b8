# The C++ runtime: the toolchain's own unless NUMBER_SWAP_CXX_RUNTIME names one; `auto` takes
# LLVM's libc++ where clang++ can link it, on which the program starts faster (doc/start-up.md).
# NUMBER_SWAP_RUNTIME_IN_USE says which it is. With NUMBER_SWAP_STATIC_RUNTIME the runtime is
# linked in and what the program never reaches is dropped: the loader then has little to relocate.
include(CheckCXXSourceCompiles)
set(runtime_links)
if(NUMBER_SWAP_STATIC_RUNTIME AND NOT NUMBER_SWAP_STATIC_PIE)  # -static-pie links everything in
    set(runtime_links -static-libstdc++ -static-libgcc)
endif()
set(NUMBER_SWAP_RUNTIME_IN_USE libstdc++)
if(NUMBER_SWAP_CXX_RUNTIME MATCHES "^(auto|libc\\+\\+)$" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_REQUIRED_FLAGS -stdlib=libc++)
    set(CMAKE_REQUIRED_LINK_OPTIONS -stdlib=libc++ ${runtime_links})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("#include <iostream>\nint main() { std::cout << 1 << std::endl; }"
                              NUMBER_SWAP_LINKS_LIBCXX)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_QUIET)
    if(NUMBER_SWAP_LINKS_LIBCXX)
        set(NUMBER_SWAP_RUNTIME_IN_USE libc++)
    else()
        unset(NUMBER_SWAP_LINKS_LIBCXX CACHE)  # checked again once the packages are there
    endif()
endif()
number_swap_install_hint(libcxx_hint clang libc++-dev libc++abi-dev)
if(NUMBER_SWAP_RUNTIME_IN_USE STREQUAL "libc++")
    target_compile_options(number_swap_build INTERFACE $<$<COMPILE_LANGUAGE:CXX>:-stdlib=libc++>)
    target_link_options(number_swap_build INTERFACE $<$<LINK_LANGUAGE:CXX>:-stdlib=libc++>)
elseif(NUMBER_SWAP_CXX_RUNTIME STREQUAL "libc++")
    message(FATAL_ERROR "NUMBER_SWAP_CXX_RUNTIME=libc++ needs clang++ and libc++ ${libcxx_hint}")
elseif(NUMBER_SWAP_CXX_RUNTIME STREQUAL "auto")
    message(STATUS "${PROJECT_NAME} is built on libstdc++; on libc++ it starts faster ${libcxx_hint}")
endif()
if(NUMBER_SWAP_STATIC_RUNTIME)
    target_link_options(number_swap_build INTERFACE $<$<LINK_LANGUAGE:CXX>:${runtime_links}>
                        LINKER:--gc-sections LINKER:--as-needed)
endif()
