#!/usr/bin/env bash
# linalg's own benchmarks in two builds, side by side in one run: each
# benchmark binary of the two builds in turn, several rounds, and for every
# linalg benchmark the ratio of the second build's time to the first's (the
# fastest round of each), with their geometric mean per binary. For a change
# that must not be slower: build the benchmarks before and after it (the
# same preset in two checkouts), then
#   bench/compare.sh BEFORE/out/bench/bench AFTER/out/bench/bench [rounds]
# Ratios near 1 are noise; the machine should be otherwise idle.
set -euo pipefail
before=${1:?usage: compare.sh BEFORE_BENCH_DIR AFTER_BENCH_DIR [rounds]}
after=${2:?usage: compare.sh BEFORE_BENCH_DIR AFTER_BENCH_DIR [rounds]}
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
binaries=()
for path in "$after"/linalg_*bench; do
  name=$(basename "$path")
  [ -x "$before/$name" ] && binaries+=("$name")
done
for round in $(seq "$rounds"); do
  for name in "${binaries[@]}"; do
    for side in before after; do
      dir=$before
      [ $side = after ] && dir=$after
      "$dir/$name" --benchmark_filter='/linalg$' --benchmark_min_time=0.05 \
        --benchmark_out="$work/$name.$side.$round.json" --benchmark_out_format=json \
        >/dev/null 2>&1
    done
  done
done
python3 - "$work" "$rounds" "${binaries[@]}" <<'EOF'
import json, math, sys
work, rounds, names = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def fastest(name, side):
    best = {}
    for r in range(1, rounds + 1):
        with open(f"{work}/{name}.{side}.{r}.json") as f:
            for b in json.load(f)["benchmarks"]:
                t = b["real_time"]
                best[b["name"]] = min(best.get(b["name"], t), t)
    return best
for name in names:
    before, after = fastest(name, "before"), fastest(name, "after")
    ratios = []
    print(f"{name}: after / before, fastest of {rounds} rounds")
    for bench, t in after.items():
        if bench in before:
            ratios.append(t / before[bench])
            print(f"  {bench:48s} {ratios[-1]:6.3f}")
    if ratios:
        mean = math.exp(sum(math.log(r) for r in ratios) / len(ratios))
        print(f"  {'geometric mean':48s} {mean:6.3f}   (min {min(ratios):.3f}, max {max(ratios):.3f})")
EOF
