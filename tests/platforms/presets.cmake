# Prints the platform presets, one a line on standard error, in the order of
# CMakePresets.json: every configure preset that inherits "cross". The one
# list of the platforms is there.
#   cmake -P tests/platforms/presets.cmake 2>&1
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${i} name)
  string(JSON inherits ERROR_VARIABLE missing GET "${presets}" configurePresets ${i} inherits)
  if(inherits STREQUAL "cross")
    message("${name}")
  endif()
endforeach()
