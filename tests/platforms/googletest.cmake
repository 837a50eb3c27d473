# GoogleTest for the tests. A native build uses the installed package; a cross
# build compiles Debian's GoogleTest sources (libgtest-dev ships them in
# /usr/src/googletest) with the target's own toolchain and flags.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

set(LINALG_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources, built for the target of a cross build")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${LINALG_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
