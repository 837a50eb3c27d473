#!/usr/bin/env bash
# The newcomer's path: a program (app.c, which includes linalg_angles.h,
# linalg_mat4.h and linalg_quat.h and checks linalg_version()) built by
# every route of the README's "Getting linalg", from the README's own
# snippets, as a reader would paste them:
#   - the CMake install's commands, then the find_package project;
#   - pkg-config's command line, against that install;
#   - the Meson dependency, against that install;
#   - FetchContent at the commit the README pins, cloned from this
#     repository (so the pin must name a commit of its history that has
#     the family headers);
#   - the files dropped in, compiled as the README says.
# (The npm tarball's route, with the README's JavaScript, is the package's
# consumer test: js/test/consumer.mjs.)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/packaging/common.sh
source "$here/../common.sh"
need git meson ninja-build pkg-config

# The README's fenced block of the language given whose text holds the
# marker given, printed as it stands; none found fails.
snippet() {
  python3 - "$src/README.md" "$1" "$2" <<'PY'
import re, sys
readme, language, marker = sys.argv[1:]
for block in re.findall(r"^```" + language + r"\n(.*?)^```$", open(readme).read(), re.M | re.S):
    if marker in block:
        sys.stdout.write(block)
        sys.exit(0)
sys.exit(f"README.md has no {language} block with {marker!r}")
PY
}

prefix="$work/prefix"
runs() { # runs LABEL PROGRAM: the program prints its line and exits 0
  local printed
  printed=$("$2") || { echo "$1: the program failed: $printed"; exit 1; }
  echo "-- $1: $printed"
}

echo "== the CMake install, then find_package"
# In a clone of this tree's commit, as a reader who cloned it would run
# them (the optional shared-library flag left out).
git clone -q "$src" "$work/linalg"
git -C "$work/linalg" checkout -q "$(git -C "$src" rev-parse HEAD)"
install=$(snippet sh "cmake --install")
install=${install//\/opt\/linalg/$prefix}
install=${install//\[-DBUILD_SHARED_LIBS=ON\]/}
(cd "$work/linalg" && quiet bash -euo pipefail -c "$install")
mkdir "$work/package"
cp "$here/app.c" "$work/package/"
snippet cmake "find_package(linalg" >"$work/package/CMakeLists.txt"
quiet cmake -S "$work/package" -B "$work/package/build" -DCMAKE_PREFIX_PATH="$prefix"
quiet cmake --build "$work/package/build"
runs "find_package" "$work/package/build/app"

echo "== pkg-config"
mkdir "$work/pkgconfig"
cp "$here/app.c" "$work/pkgconfig/"
command=$(snippet sh "pkg-config --cflags")
(cd "$work/pkgconfig" && quiet bash -euo pipefail -c "${command//\/opt\/linalg/$prefix}")
runs "pkg-config" "$work/pkgconfig/app"

echo "== Meson"
mkdir "$work/meson"
cp "$here/app.c" "$work/meson/"
{
  echo "project('app', 'c', default_options: ['c_std=c11'])"
  snippet meson "dependency('linalg'" | grep -v '^#'
} >"$work/meson/meson.build"
quiet meson setup "$work/meson/build" "$work/meson" --pkg-config-path="$prefix/lib/pkgconfig"
quiet meson compile -C "$work/meson/build"
runs "Meson" "$work/meson/build/app"

echo "== FetchContent at the README's pinned commit"
mkdir "$work/fetch"
cp "$here/app.c" "$work/fetch/"
{
  echo "cmake_minimum_required(VERSION 3.21)"
  echo "project(app C)"
  echo "add_executable(app app.c)"
  snippet cmake "FetchContent_Declare" | grep -v '^add_subdirectory\|^#'
} >"$work/fetch/CMakeLists.txt"
pin=$(grep -o 'GIT_TAG [0-9a-f]*' "$work/fetch/CMakeLists.txt" | cut -d' ' -f2)
echo "-- the README pins $pin"
quiet cmake -S "$work/fetch" -B "$work/fetch/build" -DLINALG_GIT_URL="file://$src"
quiet cmake --build "$work/fetch/build" -j "$jobs"
runs "FetchContent" "$work/fetch/build/app"

echo "== the files dropped in"
mkdir -p "$work/dropped/objects"
cp -r "$src/include" "$src/src" "$here/app.c" "$work/dropped/"
(cd "$work/dropped" &&
  for unit in src/*.cpp src/angles/*.cpp src/batch/*.cpp; do
    quiet c++ -std=c++11 -O2 -Iinclude -c "$unit" -o "objects/$(echo "$unit" | tr / _).o"
  done &&
  quiet cc -std=c11 -O2 -Iinclude app.c objects/*.o -lm -o app)
runs "the files dropped in" "$work/dropped/app"
