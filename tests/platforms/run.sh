#!/usr/bin/env bash
# Builds and tests linalg on every platform target: for each preset below,
# cmake --preset NAME && cmake --build --preset NAME && ctest --preset NAME
# (the whole GoogleTest suite, the C test, the demonstration program's
# end-to-end checks and the example's hash, each binary under the target's
# emulator), then checks that the example printed the stored hash. Installs
# the Debian packages it needs when they are missing (as root). Builds run
# side by side; LINALG_PLATFORM_JOBS (default: the number of cores) bounds
# the jobs in flight.
#   tests/platforms/run.sh [PRESET...]      default: every target
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
start=$SECONDS

# The platform presets of CMakePresets.json, where they are listed.
mapfile -t presets < <(cmake -P tests/platforms/presets.cmake 2>&1)
[ ${#presets[@]} -gt 0 ] || { echo "no platform presets in CMakePresets.json" >&2; exit 1; }
[ $# -gt 0 ] && presets=("$@")

packages=(cmake googletest libgtest-dev clang qemu-user wine wine64 emscripten nodejs
  g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-riscv64-linux-gnu g++-powerpc64le-linux-gnu
  g++-s390x-linux-gnu g++-i686-linux-gnu g++-mingw-w64-x86-64)
# shellcheck source=tests/support/need_packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/need_packages.sh"
need "${packages[@]}"

jobs=${LINALG_PLATFORM_JOBS:-$(nproc)}
logs=$(mktemp -d)
# One wine session for the whole run (tests/platforms/wine.sh): its server
# stays until it is stopped here, at the end.
export WINEPREFIX=$logs/wine LINALG_WINESERVER_PERSIST=forever
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$logs"' EXIT
# Wine's first start builds its prefix (10 to 20 seconds) and the session:
# beside the builds, not in a test.
tests/platforms/wine.sh cmd /c exit >"$logs/wineboot.log" 2>&1 &
wineboot=$!

# Each preset is built single-threaded, and as many built at once as there
# are jobs to spare; ctest runs each suite's tests in parallel the same way.
build() {
  local preset=$1 log=$logs/$1.log
  if { cmake --preset "$preset" -DLINALG_WERROR=ON && cmake --build --preset "$preset" -j 1; } \
    >"$log" 2>&1; then
    touch "$logs/$preset.built"
  else
    echo "$preset: build FAILED"
    grep -E -m 20 'error|Error' "$log" || tail -n 40 "$log"
  fi
}
export -f build
export logs
printf '%s\n' "${presets[@]}" | xargs -P "$jobs" -I{} bash -c 'build {}'
wait "$wineboot" || { cat "$logs/wineboot.log"; exit 1; }
echo "built ${#presets[@]} presets in $((SECONDS - start)) s"

expected=$(cat examples/simulation.hash)
failed=()
for preset in "${presets[@]}"; do
  log=$logs/$preset.test.log
  if [ ! -e "$logs/$preset.built" ]; then
    printf '%-25s build FAILED\n' "$preset"
    failed+=("$preset")
    continue
  fi
  ok=1
  if ctest --preset "$preset" -j "$jobs" >"$log" 2>&1; then
    summary=$(grep -E 'tests passed' "$log")
  else
    cat "$log"
    # What wine's server and its own processes said, if anything.
    if [[ $preset == mingw-* && -s $WINEPREFIX/session.log ]]; then
      echo "wine's session log:"
      tail -n 40 "$WINEPREFIX/session.log"
    fi
    summary="FAILED"
    ok=0
  fi
  # The line the example printed, under the target's emulator, as CTest ran it.
  hash=$(ctest --preset "$preset" -R '^example[.]simulation$' -V 2>/dev/null |
    sed -n 's/^[0-9]*: \([0-9a-f]\{16\}\)\r\{0,1\}$/\1/p')
  [ "$hash" = "$expected" ] || { summary="$summary; expected hash $expected"; ok=0; }
  printf '%-25s %s; example hash %s\n' "$preset" "$summary" "${hash:-none}"
  [ "$ok" = 1 ] || failed+=("$preset")
done

echo "all platforms: $((SECONDS - start)) s"
[ ${#failed[@]} = 0 ] || echo "failed: ${failed[*]}"
echo "platforms: $((${#presets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} = 0 ]
