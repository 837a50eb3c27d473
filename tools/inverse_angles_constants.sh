#!/usr/bin/env bash
# Writes src/angles/inverse_angles_constants.h, the polynomials and tables
# of src/angles/inverse_angles.cpp, from tools/inverse_angles_constants.sollya
# (Sollya, Debian's sollya package), clang-formatted as the tree is.
#   tools/inverse_angles_constants.sh           write the header
#   tools/inverse_angles_constants.sh --check   fail unless the committed header
#                                              is exactly what Sollya produces
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tests/support/need_packages.sh
source tests/support/need_packages.sh
need sollya clang-format
header=src/angles/inverse_angles_constants.h
generated=$(mktemp)
trap 'rm -f "$generated"' EXIT
# Sollya announces each setting on standard output; the C starts after them.
sollya tools/inverse_angles_constants.sollya | sed -n '/^\/\* Generated/,$p' | sed 's/\(0x[0-9a-f]\{16\}\)$/\1u,/' |
  clang-format --assume-filename="$header" >"$generated"
if [ "${1:-}" = --check ]; then
  if ! diff -u "$header" "$generated"; then
    echo "$header is not what tools/inverse_angles_constants.sollya produces" >&2
    exit 1
  fi
  echo "$header: as generated"
else
  cat "$generated" >"$header"
fi
