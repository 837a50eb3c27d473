#!/usr/bin/env bash
# Builds the Debian packages liblinalg1 and liblinalg-dev with CPack, as a
# Debian build would (prefix /usr, dpkg-buildflags' hardened flags), checks
# their contents and dependencies, unpacks them with dpkg-deb -x into a
# temporary root (nothing is installed on the machine), and builds and runs a
# C and a C++ consumer against that root through find_package and through
# pkg-config, with the shared and with the static library. Then lintian, which
# must report no error and no warning. With a directory argument, leaves the
# packages there.
#
# Needs dpkg-dev, file, lintian and pkg-config: as root it installs those that
# are missing (tests/support/need_packages.sh), otherwise it names them and stops.
set -euo pipefail
out=${1:-}
# shellcheck source=tests/packaging/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../common.sh"
need dpkg-dev file lintian pkg-config

# Debian's own build flags: hardening on, no -ffast-math, -O2 -g (CPack strips).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

echo "== building the packages"
# The static build first: liblinalg-dev ships its library next to the shared one.
for options in "-DBUILD_SHARED_LIBS=OFF" \
  "-DBUILD_SHARED_LIBS=ON -DLINALG_DEB_STATIC_LIBRARY=$work/build-static/liblinalg.a"; do
  kind=static
  [[ $options == *=ON* ]] && kind=shared
  # shellcheck disable=SC2086
  quiet cmake -S "$src" -B "$work/build-$kind" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DLINALG_BUILD_TESTS=OFF -DLINALG_BUILD_DEMO=OFF $options
  quiet cmake --build "$work/build-$kind" -j "$jobs"
done
# CPack strips the shared library; the static one is stripped as dh_strip does it.
strip --strip-debug --remove-section=.comment --remove-section=.note --enable-deterministic-archives \
  "$work/build-static/liblinalg.a"
(cd "$work/build-shared" && quiet cpack -G DEB)
runtime=$(echo "$work"/build-shared/liblinalg1_*.deb)
dev=$(echo "$work"/build-shared/liblinalg-dev_*.deb)
version=$(dpkg-deb -f "$runtime" Version)
basename -a "$runtime" "$dev"
# The version stated once, in the header, is the packages' version.
header_version=$(awk '/^#define LINALG_VERSION_(MAJOR|MINOR|PATCH) / {v = v (v == "" ? "" : ".") $3} END {print v}' \
  "$src/include/linalg/linalg.h")
[ "$version" = "$header_version" ] || { echo "the packages are $version, the header $header_version"; exit 1; }

echo "== contents and dependencies"
fail() { echo "$*"; exit 1; }
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort | tr '\n' ' '; }
lib=./usr/lib/$triplet
expected="$lib/liblinalg.so.1 $lib/liblinalg.so.$version ./usr/share/doc/liblinalg1/changelog.gz "
expected+="./usr/share/doc/liblinalg1/copyright "
[ "$(files "$runtime")" = "$expected" ] || fail "liblinalg1 holds: $(files "$runtime")"
for f in $lib/liblinalg.a $lib/liblinalg.so $lib/pkgconfig/linalg.pc $lib/cmake/linalg/linalg-config.cmake \
  ./usr/include/linalg/linalg.h; do
  files "$dev" | grep -q "$f " || fail "liblinalg-dev lacks $f"
done
depends=$(dpkg-deb -f "$dev" Depends)
[ "$depends" = "liblinalg1 (= $version)" ] || fail "liblinalg-dev depends on: $depends"
dpkg-deb -e "$runtime" "$work/control"
[ "$(cat "$work/control/shlibs")" = "liblinalg 1 liblinalg1 (>= $version)" ] ||
  fail "liblinalg1's shlibs: $(cat "$work/control/shlibs")"
grep -qx 'activate-noawait ldconfig' "$work/control/triggers" || fail "liblinalg1 has no ldconfig trigger"
# The trigger runs ldconfig; maintainer scripts calling it too are what lintian
# warns of (cmake/packaging.cmake keeps CPack from writing them).
for script in preinst postinst prerm postrm; do
  [ -e "$work/control/$script" ] && fail "liblinalg1 has a $script: $(cat "$work/control/$script")"
done
# The copyright file in Debian's machine-readable format, with the licence.
for deb in "$runtime" "$dev"; do
  package=$(dpkg-deb -f "$deb" Package)
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$package/copyright" >"$work/copyright"
  head -n 1 "$work/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$package's copyright file is not in the machine-readable format"
  grep -qx 'License: Expat' "$work/copyright" || fail "$package's copyright file names no MIT (Expat) licence"
done
echo "liblinalg1 $version: the shared library only; Depends: $(dpkg-deb -f "$runtime" Depends)"
echo "liblinalg-dev $version: Depends: $depends"

root="$work/root"
for deb in "$runtime" "$dev"; do dpkg-deb -x "$deb" "$root"; done
readelf -d "$root/usr/lib/$triplet/liblinalg.so.$version" | grep -q 'SONAME.*\[liblinalg\.so\.1\]' ||
  fail "the unpacked library's soname is not liblinalg.so.1"
unset CFLAGS CXXFLAGS LDFLAGS

echo "== find_package against the unpacked root: the C program and the C++ test suites"
quiet cmake -S "$src/tests/packaging/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$root/usr" \
  -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY
grep -q "linalg_DIR:PATH=$root/usr/lib/$triplet/cmake/linalg" "$work/consumer/CMakeCache.txt" ||
  fail "find_package did not take linalg from the unpacked root"
quiet cmake --build "$work/consumer" -j "$jobs"
ctest --test-dir "$work/consumer" --output-on-failure | grep 'tests passed'

echo "== pkg-config against the unpacked root"
export PKG_CONFIG_PATH="$root/usr/lib/$triplet/pkgconfig"
[ "$(pkg-config --modversion linalg)" = "$version" ] || fail "linalg.pc says $(pkg-config --modversion linalg)"
libdir=$(pkg-config --variable=libdir linalg)
# shellcheck disable=SC2046
gcc -std=c11 -Wall -Wextra -pedantic -Werror $(pkg-config --cflags linalg) "$src/tests/unit/c_api_test.c" \
  $(pkg-config --libs linalg) -Wl,-rpath,"$libdir" -o "$work/c-shared"
loaded=$(ldd "$work/c-shared" | awk '$1 == "liblinalg.so.1" {print $3}')
[ "$loaded" -ef "$root/usr/lib/$triplet/liblinalg.so.1" ] || fail "c-shared loads ${loaded:-no liblinalg}"
"$work/c-shared" | tail -n 1
# The static library: the C program links with no C++ runtime.
# shellcheck disable=SC2046
gcc -std=c11 -Wall -Wextra -pedantic -Werror $(pkg-config --cflags linalg) "$src/tests/unit/c_api_test.c" \
  -Wl,-Bstatic $(pkg-config --libs-only-l linalg | sed 's/ -lm//') -Wl,-Bdynamic -L"$libdir" -lm \
  -o "$work/c-static"
ldd "$work/c-static" | grep -q liblinalg && fail "c-static loads the shared library"
"$work/c-static" | tail -n 1
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -Wall -Wextra $(pkg-config --cflags linalg) -I"$src/tests" \
  "$src/tests/unit/operations_test.cpp" "$src/tests/reference/reference_test.cpp" \
  "$src/tests/unit/print_test.cpp" $(pkg-config --libs linalg) \
  -Wl,-rpath,"$libdir" -lgtest -lgtest_main -pthread -o "$work/cpp-shared"
"$work/cpp-shared" --gtest_brief=1 | tail -n 1

echo "== lintian"
lintian --fail-on error,warning --display-info "$runtime" "$dev" 2>/dev/null | tee "$work/lintian"
grep -q '^[EW]:' "$work/lintian" && fail "lintian reports errors or warnings"
echo "lintian: no errors, no warnings"
if [ -n "$out" ]; then
  mkdir -p "$out"
  cp "$runtime" "$dev" "$out"
  echo "packages in $out"
fi
