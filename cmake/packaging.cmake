# Debian packages, from a shared build (BUILD_SHARED_LIBS=ON) configured with
# CMAKE_INSTALL_PREFIX=/usr, so that GNUInstallDirs picks the multiarch
# library directory:
#
#   liblinalg1     the shared library, liblinalg.so.1 and liblinalg.so.<version>
#   liblinalg-dev  the headers, the liblinalg.so link, the static library,
#                  the CMake package and linalg.pc; depends on liblinalg1 of
#                  the same version
#
# `cpack -G DEB` in the build directory writes both. The static library comes
# from a second, static build of the same sources: name it with
# LINALG_DEB_STATIC_LIBRARY (tests/packaging/packages/run.sh does both
# builds). The version is the project's; the soname's number names the
# runtime package.
#
# Only for linalg built on its own: CPack's settings are global, and a parent
# project has its own.
if(NOT BUILD_SHARED_LIBS OR NOT LINALG_TOP_LEVEL)
  return()
endif()
find_program(LINALG_GZIP gzip)
if(NOT LINALG_GZIP)
  message(STATUS "linalg: no gzip, so no Debian packages")
  return()
endif()

set(LINALG_DEB_STATIC_LIBRARY "" CACHE FILEPATH
    "Static liblinalg.a (from a static build) to ship in liblinalg-dev")
set(LINALG_DEB_MAINTAINER "linalg maintainers <maintainers@users.noreply.c-seed-2d2f8afe.example>"
    CACHE STRING "Maintainer field of the Debian packages")

if(LINALG_DEB_STATIC_LIBRARY)
  install(FILES ${LINALG_DEB_STATIC_LIBRARY} DESTINATION ${CMAKE_INSTALL_LIBDIR}
          COMPONENT development)
endif()

# Each package carries the copyright file and the changelog Debian asks for,
# in /usr/share/doc/<package>. The changelog is generated from the project
# version, dated by SOURCE_DATE_EPOCH when it is set (reproducible builds),
# and compressed with gzip -9n (no name or time stamp in the header).
set(runtime_package liblinalg${PROJECT_VERSION_MAJOR})
set(development_package liblinalg-dev)
string(TIMESTAMP LINALG_DEB_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(component runtime development)
  set(package ${${component}_package})
  set(doc ${CMAKE_CURRENT_BINARY_DIR}/debian/${package})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${doc}/changelog @ONLY)
  execute_process(COMMAND ${LINALG_GZIP} -9nf ${doc}/changelog RESULT_VARIABLE status)
  if(status)
    message(FATAL_ERROR "gzip -9n ${doc}/changelog failed")
  endif()
  # In the packages only, not in a plain `cmake --install`.
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${doc}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component}
          EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linalg)
set(CPACK_PACKAGE_VENDOR "linalg maintainers")
set(CPACK_PACKAGE_CONTACT "${LINALG_DEB_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The MIT licence: in the Debian packages as the copyright file above; for the
# generators that show a licence (installers, archives), the file itself.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Each package's description starts with its own synopsis line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LINALG_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SOURCE linalg)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# shlibs: a program built against this version needs at least this version.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The ldconfig trigger is all a shared library's package needs (the trigger
# runs ldconfig once per dpkg run). CPack 3.25 also writes a postinst and a
# postrm that call ldconfig for any library under /usr/lib, unless the control
# files name a postinst or a postrm of their own: these two names make it
# write none, and since no such files exist, CPack adds nothing for them (it
# says so in a warning). tests/packaging/packages/run.sh checks that the
# package has no maintainer scripts.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/triggers
    ${CMAKE_CURRENT_BINARY_DIR}/debian/no-maintainer-scripts/postinst
    ${CMAKE_CURRENT_BINARY_DIR}/debian/no-maintainer-scripts/postrm)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "exact fixed-size single-precision linear algebra for C and C++
linalg provides 2- and 3-vectors and 2x2 and 3x3 column-major matrices in
single precision: sums, products, dot and cross products, determinants,
transposes, traces, inverses, lengths, normalisation, interpolation and
comparison within a tolerance. Every operation evaluates in one documented
order, each step rounded to float and no multiply fused with an add, so its
result is the same bits on every compiler and flag set.
.
This package contains the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${development_package})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS runtime)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "exact fixed-size single-precision linear algebra for C and C++ (development)
linalg provides 2- and 3-vectors and 2x2 and 3x3 column-major matrices in
single precision, with the same bits on every compiler and flag set.
.
This package contains the headers, the static library and the files that
let CMake (find_package(linalg)) and pkg-config (linalg) find the library.")

include(CPack)
