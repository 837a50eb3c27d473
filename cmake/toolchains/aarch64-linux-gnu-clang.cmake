# aarch64 Linux, Clang, with the GCC cross toolchain's headers, libraries and
# linker; run under qemu-aarch64.
set(LINALG_TRIPLE aarch64-linux-gnu)
set(LINALG_PROCESSOR aarch64)
set(LINALG_QEMU qemu-aarch64)
set(LINALG_CLANG ON)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
