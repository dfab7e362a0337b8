# Shared by the cross toolchains, which set CMAKE_SYSTEM_PROCESSOR, CMAKE_LIBRARY_ARCHITECTURE
# (Debian's multiarch name, where the target's GoogleTest of libgtest-dev:ARCH lives) and, where
# they differ from it, NUMBER_SWAP_CROSS_TRIPLET (the cross compilers' prefix, and their folder
# /usr/TRIPLET) and NUMBER_SWAP_QEMU_ARCHITECTURE (qemu-user's name for the architecture). The
# compilers are the triplet's own; programs are found on the host, and libraries, headers and CMake
# packages for the target. Provides NUMBER_SWAP_TARGET_LIBRARY_DIRS: where the target's shared
# libraries and its loader are, for reading a program's dependencies.
set(CMAKE_SYSTEM_NAME Linux)
if(NOT NUMBER_SWAP_CROSS_TRIPLET)
    set(NUMBER_SWAP_CROSS_TRIPLET ${CMAKE_LIBRARY_ARCHITECTURE})
endif()
set(triplet ${NUMBER_SWAP_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Debian's cross toolchain keeps the target's own files under /usr/TRIPLET, the loader among them,
# in lib/ or, for some ABIs, lib64/ (mips64el's ld.so.1).
file(GLOB NUMBER_SWAP_TARGET_LIBRARY_DIRS LIST_DIRECTORIES true
     /usr/${triplet}/lib /usr/${triplet}/lib64 /usr/${triplet}/lib32)

if(NOT NUMBER_SWAP_QEMU_ARCHITECTURE)
    string(REGEX REPLACE "-.*" "" NUMBER_SWAP_QEMU_ARCHITECTURE "${triplet}")
endif()
find_program(NUMBER_SWAP_QEMU qemu-${NUMBER_SWAP_QEMU_ARCHITECTURE})
if(NOT NUMBER_SWAP_QEMU)
    include(${CMAKE_CURRENT_LIST_DIR}/../install-hint.cmake)
    number_swap_install_hint(hint qemu-user)
    message(FATAL_ERROR "Running the ${triplet} programs needs "
                        "qemu-${NUMBER_SWAP_QEMU_ARCHITECTURE} ${hint}")
endif()
# qemu finds the target's files under /usr/TRIPLET first. The loader looks in /lib/MULTIARCH before
# /lib, where a multiarch libc6:ARCH of the host would be found and mixed with the cross loader
# (a guest that forks then hangs); LD_LIBRARY_PATH=/lib, which qemu maps to /usr/TRIPLET/lib, keeps
# the cross toolchain's libraries together.
set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMBER_SWAP_QEMU} -L /usr/${triplet} -E LD_LIBRARY_PATH=/lib)
