# Cross-builds for i386 (32-bit x86) with Debian's g++-i686-linux-gnu;
# its programs run under qemu-i386 (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(NUMBER_SWAP_CROSS_TRIPLET i686-linux-gnu)
set(NUMBER_SWAP_QEMU_ARCHITECTURE i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
