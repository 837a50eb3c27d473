#!/usr/bin/env bash
# Installs linalg (static, then shared), moves each installed tree elsewhere
# to show nothing in it depends on where it was installed, and builds and
# runs programs against it as users do: through find_package with Clang and
# -march=native, and through pkg-config with GCC. Then uses the sources from a
# parent project through add_subdirectory and FetchContent.
set -euo pipefail
# shellcheck source=tests/packaging/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
jobs=$(nproc)

for kind in static shared; do
  shared=OFF
  [ "$kind" = shared ] && shared=ON
  echo "== $kind library"
  quiet cmake -S "$src" -B "$work/build-$kind" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
    -DLINALG_BUILD_TESTS=OFF -DLINALG_BUILD_DEMO=OFF
  quiet cmake --build "$work/build-$kind" -j "$jobs"
  quiet cmake --install "$work/build-$kind" --prefix "$work/installed-$kind"
  prefix="$work/moved/$kind"
  mkdir -p "$work/moved"
  mv "$work/installed-$kind" "$prefix"
  if grep -rq "$work/installed-$kind\|$work/build-$kind" "$prefix"; then
    echo "the installed tree names its build or install location"
    exit 1
  fi

  if [ "$kind" = shared ]; then
    library="$prefix/lib/liblinalg.so"
    exported=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ')
    # Expected: every function the installed header declares LINALG_API,
    # read from the preprocessed header (no comments, declarations only),
    # where LINALG_API is the default-visibility attribute.
    expected=$(echo '#include "linalg/linalg.h"' |
      gcc -E -P -x c -DLINALG_NO_INLINE -I"$prefix/include" - | tr '\n' ' ' | tr ';' '\n' |
      grep '__visibility__ *( *"default"' |
      sed -E 's/__attribute__ *\(\((\([^()]*\)|[^()])*\)\)//g
              s/^[^(]*[^A-Za-z0-9_(]([A-Za-z_][A-Za-z0-9_]*) *\(.*/\1/' | sort | tr '\n' ' ')
    if [ "$exported" != "$expected" ]; then
      echo "the shared library exports: $exported"
      echo "the header declares:        $expected"
      exit 1
    fi
    readelf -d "$library" | grep -q 'SONAME.*\[liblinalg\.so\.1\]'
    echo "-- exports exactly the public functions; soname liblinalg.so.1"
  fi

  echo "-- find_package, Clang -O3 -march=native"
  quiet cmake -S "$src/tests/packaging/consumer" -B "$work/package-$kind" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
    -DCMAKE_C_FLAGS="-O3 -march=native" -DCMAKE_CXX_FLAGS="-O3 -march=native"
  quiet cmake --build "$work/package-$kind" -j "$jobs"
  ctest --test-dir "$work/package-$kind" --output-on-failure

  echo "-- pkg-config, GCC"
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
  rpath="-Wl,-rpath,$(pkg-config --variable=libdir linalg)"
  # shellcheck disable=SC2046
  gcc -std=c11 -Wall -Wextra -pedantic -Werror $(pkg-config --cflags linalg) \
    "$src/tests/unit/c_api_test.c" $(pkg-config --libs linalg) "$rpath" -o "$work/c-$kind"
  "$work/c-$kind" >/dev/null
  # shellcheck disable=SC2046
  g++ -std=c++17 -O2 -Wall -Wextra $(pkg-config --cflags linalg) -I"$src/tests" \
    "$src/tests/unit/operations_test.cpp" "$src/tests/reference/reference_test.cpp" "$src/tests/unit/print_test.cpp" \
    $(pkg-config --libs linalg) "$rpath" -lgtest -lgtest_main -pthread -o "$work/cpp-$kind"
  "$work/cpp-$kind" --gtest_brief=1
done

echo "== sources compiled into a program, LINALG_NO_INLINE defined for every unit"
mkdir -p "$work/dropped-in"
for unit in "$src"/src/*.cpp "$src"/src/*/*.cpp; do
  g++ -std=c++17 -O2 -march=native -DLINALG_NO_INLINE -I"$src/include" -c "$unit" \
    -o "$work/dropped-in/$(basename "$unit").o"
done
gcc -std=c11 -O2 -march=native -DLINALG_NO_INLINE -Wall -Wextra -pedantic -Werror -I"$src/include" \
  "$src/tests/unit/c_api_test.c" "$work/dropped-in"/*.o -lm -o "$work/dropped-in/c_program"
"$work/dropped-in/c_program" >/dev/null
echo "-- links and runs"

for how in subdirectory fetchcontent; do
  echo "== sources through $how"
  quiet cmake -S "$src/tests/packaging/consumer" -B "$work/$how" -DLINALG_CONSUME=$how -DLINALG_SOURCE_DIR="$src" \
    -DLINALG_CONSUMER_TESTS=OFF
  quiet cmake --build "$work/$how" -j "$jobs"
  ctest --test-dir "$work/$how" --output-on-failure
done
