#!/usr/bin/env bash
# The ABI check. Builds the shared library with debug information at each
# release that tests/packaging/abi/baseline names and from the current tree,
# installs each, and compares every release with the current tree by abidiff
# over the installed public headers: added functions pass; anything else
# abidiff reports (a removed function, a changed signature, a changed type
# layout) fails. Then the current library's exported symbols must be
# exactly tests/packaging/abi/symbols, so that an export added by accident
# (a helper without hidden visibility) or one lost fails too; a function
# added on purpose is added to that list in the same change.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/packaging/common.sh
source "$here/../common.sh"
need abigail-tools git

build() { # build NAME TREE
  # -g -Og (Debug adds -g): abidiff reads the types and signatures from the
  # debug information.
  quiet cmake -S "$2" -B "$work/build-$1" -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
    -DCMAKE_C_FLAGS=-Og -DCMAKE_CXX_FLAGS=-Og -DLINALG_BUILD_TESTS=OFF -DLINALG_BUILD_DEMO=OFF
  quiet cmake --build "$work/build-$1" -j "$jobs"
  quiet cmake --install "$work/build-$1" --prefix "$work/$1"
}

build current "$src"
current="$work/current/lib/liblinalg.so"

while read -r version commit; do
  if ! git -C "$src" cat-file -e "$commit^{commit}" 2>/dev/null; then
    if [ "$(git -C "$src" rev-parse --is-shallow-repository 2>/dev/null)" = true ]; then
      echo "this clone is shallow and lacks the $version commit $commit;"
      echo "fetch the history (git fetch --unshallow) and run again"
    else
      echo "the $version commit $commit is not in $src's history (a git clone of the main branch is needed)"
    fi
    exit 1
  fi
  mkdir "$work/src-$version"
  git -C "$src" archive "$commit" | tar -x -C "$work/src-$version"
  build "$version" "$work/src-$version"
  compare() {
    abidiff --headers-dir1 "$work/$version/include/linalg" \
      --headers-dir2 "$work/current/include/linalg" \
      "$@" "$work/$version/lib/liblinalg.so" "$current"
  }
  echo "== $version ($commit) against the current tree"
  compare >"$work/report" || true
  grep -E 'changes summary' "$work/report"
  if ! compare --no-added-syms >"$work/report"; then
    cat "$work/report"
    echo "the ABI of $version is broken: only added functions are allowed within major version 1"
    exit 1
  fi
  echo "ABI compatible with $version: nothing removed or changed"
done < <(grep -v '^#' "$here/baseline")

echo "== the exported symbols against tests/packaging/abi/symbols"
nm -D --defined-only "$current" | awk '{ print $NF }' | LC_ALL=C sort >"$work/symbols"
if ! diff -u "$here/symbols" "$work/symbols"; then
  echo "the library exports other symbols than tests/packaging/abi/symbols lists"
  echo "(+ exported but not listed, - listed but not exported): hide what is not API,"
  echo "or list what was added on purpose"
  exit 1
fi
echo "$(wc -l <"$work/symbols") exported symbols, as listed"
