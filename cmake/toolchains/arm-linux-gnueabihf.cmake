# Cross-builds for armhf (32-bit ARM, hard float) with Debian's g++-arm-linux-gnueabihf;
# its programs run under qemu-arm (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
