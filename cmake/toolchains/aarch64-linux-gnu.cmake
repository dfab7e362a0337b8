# Cross-builds for Linux on aarch64 with Debian's g++-aarch64-linux-gnu, and runs the target's programs
# (the tests and, through them, number-swap) under qemu-user with the target's libraries from
# /usr/aarch64-linux-gnu. No binfmt handler is needed: CMake and the tests start qemu themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
