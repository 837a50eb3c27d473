# aarch64 Linux, GCC, run under qemu-aarch64.
set(LINALG_TRIPLE aarch64-linux-gnu)
set(LINALG_PROCESSOR aarch64)
set(LINALG_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
