# i686 Linux, GCC, run under qemu-i386. Without -msse2 -mfpmath=sse its float
# arithmetic is x87's (FLT_EVAL_METHOD 2), Debian i386's default.
set(LINALG_TRIPLE i686-linux-gnu)
set(LINALG_PROCESSOR i686)
set(LINALG_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-gnu.cmake)
