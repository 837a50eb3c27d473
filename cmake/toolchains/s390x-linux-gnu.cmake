# s390x Linux (big-endian), GCC, run under qemu-s390x.
set(LINALG_TRIPLE s390x-linux-gnu)
set(LINALG_PROCESSOR s390x)
set(LINALG_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
