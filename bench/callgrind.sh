#!/usr/bin/env bash
# Instructions per operation for every benchmark kernel, counted by
# callgrind: repeatable on a busy machine, where times are not.
#   bench/callgrind.sh out/bench/bench/linalg_bench [calls]
set -euo pipefail
bench=${1:?usage: callgrind.sh PATH_TO_linalg_bench [calls]}
calls=${2:-50}
operands=1024
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" --calls="$calls" >/dev/null 2>&1
# Inclusive counts of each kernel, e.g. "LinalgKernels::Mat3Mul()".
# The benchmark runs each kernel once more before, to check that the
# libraries agree: calls + 1 runs in all.
callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null |
  sed -n 's/^ *\([0-9,]*\) .*[^A-Za-z]\([A-Z][a-z]*\)Kernels::\([A-Za-z0-9]*\)().*/\1 \2 \3/p' |
  awk -v per=$(((calls + 1) * operands)) '
    { n = $1; gsub(",", "", n); cost[tolower($2), $3] = n / per }
    END {
      printf "%-14s %8s %8s %8s %8s  (instructions per operation)\n", "kernel", "linalg", "eigen", "glm", "cglm"
      nk = split("Mat3Mul Mat3MulSame Mat3Det Vec3Cross Mat2Mul Vec3Dot Mat3MulVec3 Mat2MulVec2 " \
                 "Mat3Transpose Mat3Inverse Mat2Inverse Mat2Det Vec3Normalize Vec3Length Vec3Add " \
                 "Vec3Scale Vec3Lerp Mat3ApproxEq", kernels, " ")
      nl = split("linalg eigen glm cglm", libraries, " ")
      for (i = 1; i <= nk; i++) {
        printf "%-14s", kernels[i]
        for (j = 1; j <= nl; j++) {
          key = libraries[j] SUBSEP kernels[i]
          if (key in cost) printf " %8.1f", cost[key]; else printf " %8s", "-"
        }
        printf "\n"
      }
    }'
