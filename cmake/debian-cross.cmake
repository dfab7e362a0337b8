# The cross toolchain for one Debian architecture, NUMBER_SWAP_DEBIAN_ARCHITECTURE (arm64, armhf and
# so on), which each cross preset sets and from which all else follows: dpkg-architecture gives the
# GNU triplet (the prefix of Debian's cross g++, and its folder /usr/TRIPLET), the multiarch folder
# (where libgtest-dev:ARCH keeps the target's GoogleTest) and the processor; qemu-user names the
# processor as Debian does but for the two in the table below. The compilers are the triplet's own;
# programs are found on the host, and libraries, headers and CMake packages for the target.
include(${CMAKE_CURRENT_LIST_DIR}/install-hint.cmake)
if(NOT NUMBER_SWAP_DEBIAN_ARCHITECTURE)
    message(FATAL_ERROR "The cross toolchain needs -DNUMBER_SWAP_DEBIAN_ARCHITECTURE=ARCH, a Debian "
                        "architecture (arm64, armhf, ...), as the cross presets set it")
endif()
# The projects that CMake's checks make read this file too, and need the architecture.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NUMBER_SWAP_DEBIAN_ARCHITECTURE)
foreach(query IN ITEMS GNU_TYPE MULTIARCH GNU_CPU)
    execute_process(COMMAND dpkg-architecture -f -a${NUMBER_SWAP_DEBIAN_ARCHITECTURE} -qDEB_HOST_${query}
                    OUTPUT_VARIABLE ${query} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT ${query})
        number_swap_install_hint(hint dpkg-dev)
        message(FATAL_ERROR "dpkg-architecture cannot say what Debian's architecture "
                            "'${NUMBER_SWAP_DEBIAN_ARCHITECTURE}' is ${hint}")
    endif()
endforeach()
set(triplet ${GNU_TYPE})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GNU_CPU})
set(CMAKE_LIBRARY_ARCHITECTURE ${MULTIARCH})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# qemu-user's name for the processor, where it is not Debian's.
set(qemu_names i686=i386 powerpc64le=ppc64le)
set(qemu_architecture ${GNU_CPU})
foreach(pair IN LISTS qemu_names)
    if(pair MATCHES "^${GNU_CPU}=(.+)$")
        set(qemu_architecture ${CMAKE_MATCH_1})
    endif()
endforeach()
find_program(NUMBER_SWAP_QEMU qemu-${qemu_architecture})
if(NOT NUMBER_SWAP_QEMU)
    number_swap_install_hint(hint qemu-user)
    message(FATAL_ERROR "Running the ${triplet} programs needs qemu-${qemu_architecture} ${hint}")
endif()
# qemu finds the target's files under /usr/TRIPLET first. The loader looks in /lib/MULTIARCH before
# /lib, where a multiarch libc6:ARCH of the host would be found and mixed with the cross loader
# (a guest that forks then hangs); LD_LIBRARY_PATH=/lib, which qemu maps to /usr/TRIPLET/lib, keeps
# the cross toolchain's libraries together.
set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMBER_SWAP_QEMU} -L /usr/${triplet} -E LD_LIBRARY_PATH=/lib)
