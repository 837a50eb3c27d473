#!/usr/bin/env bash
# The code blocks of README.md and docs/*.md, checked as a reader would use
# them. Every fenced block names its language:
#   c, cpp    a complete program, compiled (C11 or C++17, warnings as errors)
#             against the library's sources in this tree and run, once at
#             -O2, once at -O3 -march=native -ffp-contract=fast and once at
#             -O2 -ffast-math, the library's sources compiled with the
#             program's flags (the promise: the same output); the block
#             right after it (blank lines between are allowed) must be an
#             `output` block holding exactly what it prints, every time. A
#             block whose first line is a comment starting with "fragment"
#             is part of a program, and is not compiled.
#   output    what the program above prints; `output PATH` is what the
#             repository's program PATH (main.cpp, examples/simulation.c)
#             prints, built the same way.
#   sh, cmake, meson, text, js
#             commands, build files and other text, not compiled here.
# Any other block, or one without a language, fails the check.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$src"
CC=${CC:-gcc}
CXX=${CXX:-g++}

# The library as a program that drops in the sources would build it, with
# each of the flag sets the programs are built with below, -ffast-math among
# them (where Clang's units take -fno-finite-math-only after it, as the
# README says).
fast_math="-O2 -ffast-math"
case $("$CXX" --version) in *clang*) fast_math="$fast_math -fno-finite-math-only" ;; esac
flag_sets=("-O2" "-O3 -march=native -ffp-contract=fast" "$fast_math")
library_of() { echo "$work/lib$(printf '%s' "$1" | tr -c 'a-zA-Z0-9' '_')"; }
for flags in "${flag_sets[@]}"; do
  lib=$(library_of "$flags")
  mkdir -p "$lib"
  for unit in src/*.cpp src/*/*.cpp; do
    # shellcheck disable=SC2086
    "$CXX" -std=c++17 $flags -fno-exceptions -fno-rtti -I"$src/include" -c "$unit" \
      -o "$lib/$(basename "$unit" .cpp).o" &
  done
done
wait
for flags in "${flag_sets[@]}"; do
  lib=$(library_of "$flags")
  ar rcs "$lib/liblinalg.a" "$lib"/*.o
done

# Splits each file into numbered blocks: block N's text in $work/blocks/N and
# one line "N<TAB>language<TAB>argument<TAB>file:line<TAB>follows" in the
# index, where follows is 1 when only blank lines separate it from the block
# before.
mkdir "$work/blocks"
awk -v dir="$work/blocks" '
  FNR == 1 { inside = 0; gap = 0; last_end = -1 }
  /^[ \t]+```/ && !inside { printf "%s:%d: indented code fence\n", FILENAME, FNR > "/dev/stderr"; bad = 1 }
  /^```/ {
    if (!inside) {
      inside = 1; n++; out = dir "/" n
      info = substr($0, 4); sub(/^[ \t]+/, "", info); sub(/[ \t]+$/, "", info)
      lang = info; arg = ""
      if (match(info, /[ \t]+/)) { lang = substr(info, 1, RSTART - 1); arg = substr(info, RSTART + RLENGTH) }
      printf "" > out
      follows = (last_end >= 0 && !nonblank) ? 1 : 0
      index_line[n] = n "\t" (lang == "" ? "-" : lang) "\t" (arg == "" ? "-" : arg) "\t" FILENAME ":" FNR "\t" follows
      next
    }
    inside = 0; close(out); last_end = FNR; nonblank = 0; next
  }
  inside { print > out; next }
  /[^ \t]/ { nonblank = 1 }
  END {
    if (inside) { print "unterminated code block" > "/dev/stderr"; bad = 1 }
    for (i = 1; i <= n; i++) print index_line[i]
    exit bad
  }
' README.md docs/*.md >"$work/index"

fail=0
programs=0
fragments=0
report() { echo "$1: $2"; fail=1; }

# Builds $2 (a C or C++ source, by its extension) into $3, with the flags
# that follow.
build() {
  local where=$1 source=$2 binary=$3
  shift 3
  local -a compile
  case $source in
    *.c) compile=("$CC" -std=c11 -Wall -Wextra -pedantic -Werror) ;;
    *) compile=("$CXX" -std=c++17 -Wall -Wextra -pedantic -Werror) ;;
  esac
  if ! "${compile[@]}" "$@" -I"$src/include" "$source" "$(library_of "$*")/liblinalg.a" -lm -o "$binary" \
    2>"$work/log"; then
    report "$where" "does not compile with $*"
    sed 's/^/    /' "$work/log"
    return 1
  fi
}

# Runs $2 and compares its standard output with block $3.
check_output() {
  local where=$1 binary=$2 expected=$3 flags=$4
  if ! "$binary" >"$work/out" 2>"$work/err"; then
    report "$where" "exits with status $? (built with $flags)"
    sed 's/^/    /' "$work/err"
  elif ! diff -u "$work/blocks/$expected" "$work/out" >"$work/diff"; then
    report "$where" "built with $flags, prints something else than its output block says (- the text, + the program)"
    sed 's/^/    /' "$work/diff"
  fi
}

# Builds $2 each way into $3 and checks each against block $4.
build_and_check() {
  local where=$1 source=$2 binary=$3 expected=$4 flags
  for flags in "${flag_sets[@]}"; do
    # shellcheck disable=SC2086
    build "$where" "$source" "$binary" $flags && check_output "$where" "$binary" "$expected" "$flags"
  done
}

declare -A pending=()  # block number of a program waiting for its output block
mapfile -t entries <"$work/index"
for i in "${!entries[@]}"; do
  IFS=$'\t' read -r n lang arg where _ <<<"${entries[$i]}"
  next_lang=-
  next_follows=0
  if [ $((i + 1)) -lt ${#entries[@]} ]; then
    IFS=$'\t' read -r _ next_lang _ _ next_follows <<<"${entries[$((i + 1))]}"
  fi
  case $lang in
    c | cpp)
      if head -n 1 "$work/blocks/$n" | grep -Eq '^[[:space:]]*(//|/\*)[[:space:]]*fragment'; then
        fragments=$((fragments + 1))
        continue
      fi
      programs=$((programs + 1))
      if [ "$next_lang" != output ] || [ "$next_follows" != 1 ]; then
        report "$where" "a complete program with no output block right after it"
        continue
      fi
      cp "$work/blocks/$n" "$work/program$n.$lang"
      pending[$((n + 1))]=$n
      build_and_check "$where" "$work/program$n.$lang" "$work/program$n" $((n + 1))
      ;;
    output)
      [ -n "${pending[$n]:-}" ] && [ "$arg" = - ] && continue
      if [ "$arg" = - ]; then
        report "$where" "an output block that follows no program"
      elif [ ! -f "$arg" ]; then
        report "$where" "an output block of $arg, which is not in the repository"
      else
        programs=$((programs + 1))
        build_and_check "$where" "$arg" "$work/repository$n" "$n"
      fi
      ;;
    sh | cmake | meson | text | js) ;;
    -) report "$where" "a code block that does not name its language" ;;
    *) report "$where" "a code block in $lang, which this check does not know" ;;
  esac
done

if [ "$fail" != 0 ]; then
  echo "documentation examples: failed"
  exit 1
fi
echo "documentation examples: $programs programs built, run and their output checked; fragments, not compiled: $fragments"
