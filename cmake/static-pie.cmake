# With NUMBER_SWAP_STATIC_PIE, every position-independent executable (the program, the tests'
# builds of it and the benchmark's floor) is linked with -static-pie where CMake would pass -pie:
# no loader, no shared library, the C library linked in. CMake's own -pie, were it passed after
# -static-pie, would win and give a dynamic program. Configure stops where this toolchain cannot
# link a static PIE (Debian 12 ships its start file, rcrt1.o, for amd64, arm64 and i386 only).
if(NOT NUMBER_SWAP_STATIC_PIE)
    return()
endif()
number_swap_builds(NUMBER_SWAP_LINKS_STATIC_PIE "int main() { return 0; }" -fPIE -static-pie)
if(NOT NUMBER_SWAP_LINKS_STATIC_PIE)
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE: ${CMAKE_CXX_COMPILER} cannot link a static "
                        "position-independent program for ${CMAKE_SYSTEM_PROCESSOR}: it needs the C "
                        "library's libc.a and rcrt1.o, which Debian 12 ships for amd64, arm64 and "
                        "i386 only")
endif()
set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static-pie)
