#!/usr/bin/env bash
# The ABI check: builds the shared library with debug information at the
# 1.0.0 release (the commit named in tests/packaging/abi/baseline) and from the current
# tree, installs each, and compares them with abidiff over the installed
# public headers. Added functions pass; anything else abidiff reports (a
# removed function, a changed signature, a changed type layout) fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/packaging/common.sh
source "$here/../common.sh"
need abigail-tools git

baseline=$(grep -v '^#' "$here/baseline" | head -n 1)
if ! git -C "$src" cat-file -e "$baseline^{commit}" 2>/dev/null; then
  if [ "$(git -C "$src" rev-parse --is-shallow-repository 2>/dev/null)" = true ]; then
    echo "this clone is shallow and lacks the 1.0.0 commit $baseline;"
    echo "fetch the history (git fetch --unshallow) and run again"
  else
    echo "the 1.0.0 commit $baseline is not in $src's history (a git clone of the main branch is needed)"
  fi
  exit 1
fi
mkdir "$work/baseline-src"
git -C "$src" archive "$baseline" | tar -x -C "$work/baseline-src"

for side in baseline current; do
  tree="$work/baseline-src"
  [ "$side" = current ] && tree="$src"
  # -g -Og (Debug adds -g): abidiff reads the types and signatures from the
  # debug information.
  quiet cmake -S "$tree" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_C_FLAGS=-Og -DCMAKE_CXX_FLAGS=-Og -DLINALG_BUILD_TESTS=OFF -DLINALG_BUILD_DEMO=OFF
  quiet cmake --build "$work/build-$side" -j "$jobs"
  quiet cmake --install "$work/build-$side" --prefix "$work/$side"
done

compare() {
  abidiff --headers-dir1 "$work/baseline/include/linalg" --headers-dir2 "$work/current/include/linalg" \
    "$@" "$work/baseline/lib/liblinalg.so" "$work/current/lib/liblinalg.so"
}
echo "== 1.0.0 ($baseline) against the current tree"
compare >"$work/report" || true
grep -E 'changes summary' "$work/report"
if ! compare --no-added-syms >"$work/report"; then
  cat "$work/report"
  echo "the ABI of 1.0.0 is broken: only added functions are allowed within major version 1"
  exit 1
fi
echo "ABI compatible with 1.0.0: nothing removed or changed"
