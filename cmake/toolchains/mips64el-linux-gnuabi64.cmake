# Cross-builds for mips64el (64-bit little-endian MIPS) with Debian's g++-mips64el-linux-gnuabi64;
# its programs run under qemu-mips64el (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR mips64el)
set(CMAKE_LIBRARY_ARCHITECTURE mips64el-linux-gnuabi64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
