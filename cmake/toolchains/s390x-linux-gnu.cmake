# Cross-builds for Linux on s390x with Debian's g++-s390x-linux-gnu, and runs the target's programs
# (the tests and, through them, number-swap) under qemu-user with the target's libraries from
# /usr/s390x-linux-gnu. No binfmt handler is needed: CMake and the tests start qemu themselves.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
