# Cross-builds for ppc64el (little-endian 64-bit POWER) with Debian's g++-powerpc64le-linux-gnu;
# its programs run under qemu-ppc64le (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR powerpc64le)
set(CMAKE_LIBRARY_ARCHITECTURE powerpc64le-linux-gnu)
set(NUMBER_SWAP_QEMU_ARCHITECTURE ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
