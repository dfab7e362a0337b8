# With NUMBER_SWAP_STATIC_PIE, every position-independent executable (the program, the tests'
# builds of it and the benchmark's floor) is linked with -static-pie where CMake would pass -pie:
# no loader, no shared library, the C library linked in. CMake's own -pie, were it passed after
# -static-pie, would win and give a dynamic program. Configure stops where this toolchain cannot
# link a static PIE.
#
# The C library linked in is Debian's libc6-dev of the target, under /usr/lib/MULTIARCH, whose
# source the archive serves at the same version as the package (glibc-source), so that the release
# can carry it. A cross toolchain would otherwise take its own copy under /usr/TRIPLET, built from
# a version of glibc that the archive no longer serves (its Built-Using); -B and -L put the
# target's own start files and archives ahead of that copy.
if(NOT NUMBER_SWAP_STATIC_PIE)
    return()
endif()
set(c_library_dir /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
set(c_library_options)
if(CMAKE_CROSSCOMPILING)
    set(c_library_options -B${c_library_dir}/ -L${c_library_dir})
endif()
if(NOT EXISTS ${c_library_dir}/libc.a OR NOT EXISTS ${c_library_dir}/rcrt1.o)
    set(package libc6-dev)
    if(CMAKE_CROSSCOMPILING)
        set(package libc6-dev:${NUMBER_SWAP_DEBIAN_ARCHITECTURE})
    endif()
    number_swap_install_hint(hint ${package})
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE links the C library from ${c_library_dir}, which "
                        "lacks libc.a or rcrt1.o ${hint}")
endif()
number_swap_builds(NUMBER_SWAP_LINKS_STATIC_PIE "int main() { return 0; }" -fPIE
                   "-static-pie;${c_library_options}")
if(NOT NUMBER_SWAP_LINKS_STATIC_PIE)
    message(FATAL_ERROR "NUMBER_SWAP_STATIC_PIE: ${CMAKE_CXX_COMPILER} cannot link a static "
                        "position-independent program for ${CMAKE_SYSTEM_PROCESSOR} with the C "
                        "library of ${c_library_dir}")
endif()
set(CMAKE_CXX_LINK_OPTIONS_PIE -fPIE -static-pie ${c_library_options})
