# Shared by the cross toolchains: CMAKE_LIBRARY_ARCHITECTURE names Debian's target triplet. The
# compilers are the triplet's own; programs are found on the host, and libraries, headers and CMake
# packages (the target's GoogleTest, from Debian's multiarch libgtest-dev:ARCH) for the target.
set(triplet ${CMAKE_LIBRARY_ARCHITECTURE})
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

string(REGEX REPLACE "-.*" "" qemu_architecture "${triplet}")
find_program(NUMBER_SWAP_QEMU qemu-${qemu_architecture})
if(NOT NUMBER_SWAP_QEMU)
    include(${CMAKE_CURRENT_LIST_DIR}/../install-hint.cmake)
    number_swap_install_hint(hint qemu-user)
    message(FATAL_ERROR "Running the ${triplet} programs needs qemu-${qemu_architecture} ${hint}")
endif()
# qemu finds the target's files under /usr/TRIPLET first. The loader looks in /lib/TRIPLET before
# /lib, where a multiarch libc6:ARCH of the host would be found and mixed with the cross loader
# (a guest that forks then hangs); LD_LIBRARY_PATH=/lib, which qemu maps to /usr/TRIPLET/lib, keeps
# the cross toolchain's libraries together.
set(CMAKE_CROSSCOMPILING_EMULATOR ${NUMBER_SWAP_QEMU} -L /usr/${triplet} -E LD_LIBRARY_PATH=/lib)
