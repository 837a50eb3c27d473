#!/usr/bin/env bash
# Writes src/angles/angles_constants.h, the constants of the sine, cosine
# and tangent (the bits of 2/pi, pi/4 and the Taylor coefficients in 64-bit
# fixed point, the fast polynomials' double coefficients), from Sollya
# (Debian's sollya package) running tools/angles_constants.sollya.
#   tools/angles_constants.sh           regenerate the header
#   tools/angles_constants.sh --check   fail unless the committed header is what Sollya gives
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=tests/support/need_packages.sh
source tests/support/need_packages.sh
need sollya clang-format
header=src/angles/angles_constants.h
# Sollya's output, from its first line of C on, in the repository's format.
generated=$(sollya --warnonstderr tools/angles_constants.sollya 2>/dev/null |
  sed -n '/^\/\* Generated/,$p' | clang-format --assume-filename="$header")
if [ "${1:-}" = --check ]; then
  if [ "$generated" = "$(cat "$header")" ]; then
    echo "$header: as Sollya gives it"
  else
    diff <(echo "$generated") "$header" || true
    echo "$header differs from what tools/angles_constants.sh generates" >&2
    exit 1
  fi
else
  echo "$generated" >"$header"
fi
