#!/usr/bin/env bash
# Writes src/angles/inverse_angles_hard.h, the tables of asin's and acos's
# hard inputs, from tools/inverse_angles_hard.cpp (GNU MPFR, Debian's
# libmpfr-dev), on at most 8 threads (a few minutes).
#   tools/inverse_angles_hard.sh           write the header
#   tools/inverse_angles_hard.sh --check   fail unless the committed header is
#                                         exactly what the program produces
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tests/support/need_packages.sh
source tests/support/need_packages.sh
need g++ libmpfr-dev clang-format
header=src/angles/inverse_angles_hard.h
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -Wall -Wextra tools/inverse_angles_hard.cpp -o "$work/hard" -lmpfr -lgmp -lpthread
threads=$(nproc)
[ "$threads" -gt 8 ] && threads=8
"$work/hard" -j "$threads" | clang-format --assume-filename="$header" >"$work/hard.h"
if [ "${1:-}" = --check ]; then
  if ! diff -u "$header" "$work/hard.h"; then
    echo "$header is not what tools/inverse_angles_hard.cpp produces" >&2
    exit 1
  fi
  echo "$header: as generated"
else
  cat "$work/hard.h" >"$header"
fi
