#!/usr/bin/env bash
# Installs linalg, shared and static, each into a fresh prefix, and builds and
# runs the Meson project beside this script against it: a C and a C++ program,
# each through dependency('linalg') by pkg-config and by CMake.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/packaging/common.sh
source "$here/../common.sh"
need meson ninja-build pkg-config

for kind in shared static; do
  shared=OFF
  [ "$kind" = shared ] && shared=ON
  echo "== $kind library"
  prefix="$work/prefix-$kind"
  quiet cmake -S "$src" -B "$work/build-$kind" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=$shared \
    -DLINALG_BUILD_TESTS=OFF -DLINALG_BUILD_DEMO=OFF
  quiet cmake --build "$work/build-$kind" -j "$jobs"
  quiet cmake --install "$work/build-$kind" --prefix "$prefix"
  quiet meson setup "$work/meson-$kind" "$here" --pkg-config-path="$prefix/lib/pkgconfig" \
    -Dcmake_prefix_path="$prefix"
  grep -E "Run-time dependency linalg .*found" "$work/log"
  if grep -q WARNING "$work/log"; then grep WARNING "$work/log"; exit 1; fi
  quiet meson compile -C "$work/meson-$kind" -j "$jobs"
  # The fresh prefix is not on the loader's path: Meson adds a run path for
  # the library pkg-config found, not for the one CMake found.
  LD_LIBRARY_PATH="$prefix/lib" meson test -C "$work/meson-$kind" --print-errorlogs >"$work/log" 2>&1 ||
    { cat "$work/log"; exit 1; }
  grep -E '^ *[0-9]+/[0-9]+ ' "$work/log"
done
