#!/usr/bin/env bash
# The exhaustive check: every float input of each one-argument angle function
# against GNU MPFR (exhaustive.cpp says how), on every core.
#   tests/exhaustive/run.sh [-j THREADS] [--from BITS --to BITS] [--hard ULPS] [--slow | --fast-only] [NAME...]
#   tests/exhaustive/run.sh --batched [-j THREADS]
#   tests/exhaustive/run.sh --three-sines [-j THREADS]
# The second checks the batched forms against the single calls on every
# input, on each path the machine has (batched.cpp); atan2f's check takes
# linalg_atan2f_array through the same pairs on each path (atan2.cpp). The
# third checks quat_slerp's three sines side by side against linalg_sinf on
# every input, in each position (three_sines.cpp).
# Default: every function of functions.h, over all 2^32 inputs, with as many
# threads as cores. It builds what it needs in out/exhaustive, from the
# library's sources compiled into the checker (as a program that drops them
# in would), with the flags in CXXFLAGS (default -O2).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
# shellcheck source=tests/support/need_packages.sh
source tests/support/need_packages.sh
need g++ libmpfr-dev libsleef-dev

out=out/exhaustive
mkdir -p "$out"
# The library's own units, as a program that drops them in compiles them.
library=(src/*.cpp src/angles/*.cpp src/batch/*.cpp)
sources=(tests/exhaustive/exhaustive.cpp "${library[@]}")
binary=$out/exhaustive
# Rebuilt whenever a source or a header is newer than the binary, or the
# flags differ from the last build's (e.g. CXXFLAGS="-O2 -mfpmath=387" checks
# the library as x87 arithmetic computes it).
flags_file=$out/flags
if [ ! -x "$binary" ] || [ "$(cat "$flags_file" 2>/dev/null)" != "${CXXFLAGS:--O2}" ] ||
  [ -n "$(find tests/exhaustive include src -newer "$binary" -type f | head -n 1)" ]; then
  # shellcheck disable=SC2206  # CXXFLAGS is a list of flags
  flags=(-std=c++17 ${CXXFLAGS:--O2} -Wall -Wextra -Iinclude -Isrc)
  # SLEEF's AVX2 peers are compiled apart, for AVX2; nothing else is.
  g++ "${flags[@]}" -mavx2 -mfma -c tests/exhaustive/sleef_peers.cpp -o "$out/sleef_peers.o"
  g++ "${flags[@]}" "${sources[@]}" "$out/sleef_peers.o" -o "$binary" -lmpfr -lgmp -lsleef -lpthread
  echo "${CXXFLAGS:--O2}" >"$flags_file"
fi
if [ "${1:-}" = --batched ]; then
  shift
  # shellcheck disable=SC2206  # CXXFLAGS is a list of flags
  g++ -std=c++17 ${CXXFLAGS:--O2} -Wall -Wextra -Iinclude -Isrc tests/exhaustive/batched.cpp "${library[@]}" \
    -o "$out/batched" -lpthread
  exec "$out/batched" -j "$(nproc)" "$@"
fi
if [ "${1:-}" = --three-sines ]; then
  shift
  # shellcheck disable=SC2206  # CXXFLAGS is a list of flags
  g++ -std=c++17 ${CXXFLAGS:--O2} -Wall -Wextra -Iinclude -Isrc tests/exhaustive/three_sines.cpp \
    "${library[@]}" -o "$out/three_sines" -lpthread
  exec "$out/three_sines" -j "$(nproc)" "$@"
fi
atan2_binary=$out/atan2
# Rebuilt as the first checker is: on a newer source, or other flags.
if [ ! -x "$atan2_binary" ] || [ "$(cat "$out/atan2_flags" 2>/dev/null)" != "${CXXFLAGS:--O2}" ] ||
  [ -n "$(find tests/exhaustive include src -newer "$atan2_binary" -type f | head -n 1)" ]; then
  # shellcheck disable=SC2206  # CXXFLAGS is a list of flags
  flags=(-std=c++17 ${CXXFLAGS:--O2} -Wall -Wextra -Iinclude -Isrc)
  g++ "${flags[@]}" -mavx2 -mfma -c tests/exhaustive/sleef_atan2.cpp -o "$out/sleef_atan2.o"
  g++ "${flags[@]}" tests/exhaustive/atan2.cpp "${library[@]}" \
    "$out/sleef_atan2.o" -o "$atan2_binary" -lmpfr -lgmp -lsleef -lpthread
  echo "${CXXFLAGS:--O2}" >"$out/atan2_flags"
fi

threads=$(nproc)
one=() atan2=() names=0 with_atan2=0
while [ $# -gt 0 ]; do
  case $1 in
    -j) threads=$2; shift 2 ;;
    -j*) threads=${1#-j}; shift ;;
    --random) atan2+=(--random "$2"); shift 2 ;;
    --from | --to | --hard) one+=("$1" "$2"); shift 2 ;;
    atan2f) with_atan2=1; shift ;;
    *) one+=("$1"); names=1; shift ;;
  esac
done
status=0
if [ "$names" = 1 ] || [ "$with_atan2" = 0 ]; then
  "$binary" -j "$threads" "${one[@]}" || status=1
fi
if [ "$names" = 0 ] || [ "$with_atan2" = 1 ]; then
  "$atan2_binary" -j "$threads" "${atan2[@]}" || status=1
fi
exit $status
