# Cross-builds for riscv64 (64-bit RISC-V) with Debian's g++-riscv64-linux-gnu;
# its programs run under qemu-riscv64 (see debian-cross.cmake).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CMAKE_LIBRARY_ARCHITECTURE riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
