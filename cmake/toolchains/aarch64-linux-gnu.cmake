# Cross-builds for arm64 with Debian's g++-aarch64-linux-gnu;
# its programs run under qemu-aarch64 (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
