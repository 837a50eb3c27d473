# GoogleTest for the tests. A native build uses the installed package; a cross
# build compiles Debian's GoogleTest sources (libgtest-dev ships them in
# /usr/src/googletest) with the target's own toolchain and flags.
#
# Without GoogleTest the tests cannot be built, but nothing else needs it: the
# message says both ways on, so that a first configure does not end in
# find_package's own words about a REQUIRED module.
set(linalg_without_tests
    "or configure with -DLINALG_BUILD_TESTS=OFF to build the library, the demonstration program and the example without the tests.")
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest)
  if(NOT GTest_FOUND)
    message(FATAL_ERROR "linalg's tests need GoogleTest, which was not found. Install it "
                        "(Debian and Ubuntu: apt-get install libgtest-dev; elsewhere the system's "
                        "GoogleTest development package, or an installation named in "
                        "CMAKE_PREFIX_PATH), ${linalg_without_tests}")
  endif()
  return()
endif()

set(LINALG_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources, built for the target of a cross build")
if(NOT EXISTS ${LINALG_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "A cross build of linalg's tests compiles GoogleTest from its sources, "
                      "which are not in LINALG_GOOGLETEST_SOURCE (${LINALG_GOOGLETEST_SOURCE}). "
                      "Install them (Debian and Ubuntu: apt-get install googletest), name "
                      "another copy with -DLINALG_GOOGLETEST_SOURCE=DIR, ${linalg_without_tests}")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(EMSCRIPTEN)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${LINALG_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# The framework's own speed does not matter to the tests: at -O1 (after the
# build's flags, so it wins) it compiles in about half the time.
target_compile_options(gtest PRIVATE -O1)
target_compile_options(gtest_main PRIVATE -O1)
