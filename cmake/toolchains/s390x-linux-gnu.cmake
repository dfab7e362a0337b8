# Cross-builds for big-endian s390x with Debian's g++-s390x-linux-gnu;
# its programs run under qemu-s390x (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
