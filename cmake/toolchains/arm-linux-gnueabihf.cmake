# 32-bit ARM Linux, hard float, GCC, run under qemu-arm.
set(LINALG_TRIPLE arm-linux-gnueabihf)
set(LINALG_PROCESSOR arm)
set(LINALG_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
