# riscv64 Linux, GCC, run under qemu-riscv64.
set(LINALG_TRIPLE riscv64-linux-gnu)
set(LINALG_PROCESSOR riscv64)
set(LINALG_QEMU qemu-riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
