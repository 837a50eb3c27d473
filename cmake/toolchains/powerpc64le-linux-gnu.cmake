# ppc64le Linux, GCC, run under qemu-ppc64le.
set(LINALG_TRIPLE powerpc64le-linux-gnu)
set(LINALG_PROCESSOR ppc64le)
set(LINALG_QEMU qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
