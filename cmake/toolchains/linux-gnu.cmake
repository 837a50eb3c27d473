# Shared by the Linux cross toolchains: Debian's cross compiler for
# LINALG_TRIPLE (GCC, or Clang when LINALG_CLANG is set), the target's
# libraries under /usr/<triple>, static linking, and qemu-user to run the
# result, which a static binary needs nothing else for.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${LINALG_PROCESSOR})

if(LINALG_CLANG)
  set(CMAKE_C_COMPILER clang)
  set(CMAKE_CXX_COMPILER clang++)
  set(CMAKE_C_COMPILER_TARGET ${LINALG_TRIPLE})
  set(CMAKE_CXX_COMPILER_TARGET ${LINALG_TRIPLE})
else()
  set(CMAKE_C_COMPILER ${LINALG_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${LINALG_TRIPLE}-g++)
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${LINALG_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LINALG_QEMU})
