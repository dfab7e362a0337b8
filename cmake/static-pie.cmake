# With NUMBER_SWAP_STATIC_PIE, every position-independent executable (the program, the tests'
# builds of it and the benchmark's floor) is linked with -static-pie where CMake would pass -pie:
# no loader, no shared library, the C library linked in. CMake's own -pie, were it passed after
# -static-pie, would win and give a dynamic program. Configure stops where this toolchain cannot
# link a static PIE (Debian 12 ships its start file, rcrt1.o, for amd64, arm64 and i386 only).
if(NOT NUMBER_SWAP_STATIC_PIE)
    return()
endif()
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fPIE)
set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles("int main() { return 0; }" NUMBER_SWAP_LINKS_STATIC_PIE)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
unset(CMAKE_REQUIRED_QUIET)
if(NOT NUMBER_SWAP_LINKS_STATIC_PIE)
    unset(NUMBER_SWAP_LINKS_STATIC_PIE CACHE)  # checked again once the packages are there
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE: ${CMAKE_CXX_COMPILER} cannot link a static "
                        "position-independent program for ${CMAKE_SYSTEM_PROCESSOR}: it needs the C "
                        "library's libc.a and rcrt1.o, which Debian 12 ships for amd64, arm64 and "
                        "i386 only")
endif()
set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static-pie)
