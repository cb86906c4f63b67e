#!/usr/bin/env bash
# The balance runs: the whole-game bot plays MINUTES of game time from a new save on each seed,
# writing its report to OUT/seed-N; then a summary table and docs/balance.png (gnuplot).
#   scripts/balance.sh BUILD_DIR [MINUTES] [SEEDS...]
set -euo pipefail
build=${1:-build}
minutes=${2:-180}
shift $(( $# > 2 ? 2 : $# ))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
out=${BALANCE_OUT:-$build/balance}
picture=${BALANCE_PICTURE:-docs/balance.png}
rm -rf "$out"
mkdir -p "$out"

pids=()
for seed in "${seeds[@]}"; do
  dir="$out/seed-$seed"
  mkdir -p "$dir"
  ( status=0
    "$build/plumbrook" --headless --bot play --minutes "$minutes" --seed "$seed" --save "$dir/save.db" \
      --report "$dir" >"$dir/run.log" 2>&1 || status=$?
    echo "$status" >"$dir/status" ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

failed=0
for seed in "${seeds[@]}"; do
  dir="$out/seed-$seed"
  status=$(cat "$dir/status")
  wall=$(sed -n 's/.* in \([0-9.]*\) s, mean frame.*/\1/p' "$dir/run.log" | tail -1)
  echo "seed $seed: exit $status, ${wall:-?} s of wall time; $(grep -c '^bot: bought' "$dir/run.log" || true) plots bought"
  if [ "$status" != 0 ]; then
    failed=1
    grep '^bot: no progress\|giving up' "$dir/run.log" || tail -3 "$dir/run.log"
  fi
done

# Summary: the first minute at each level per seed, the longest wait between level-ups up to
# level 15, and the share of producers standing idle.
echo
echo "Minute each level was reached (per seed):"
awk -F, '
  FNR == 1 { seed++; next }
  { if (!((seed, $2) in first)) first[seed, $2] = $1; if ($2 > top) top = $2
    idle[seed] += $10; rows[seed]++ }
  END {
    printf "%-6s", "level"; for (s = 1; s <= seed; s++) printf "%8s", "seed" s; printf "\n"
    for (l = 1; l <= top; l++) {
      printf "%-6d", l
      for (s = 1; s <= seed; s++) printf "%8s", ((s, l) in first) ? first[s, l] : "-"
      printf "\n"
    }
    printf "%-6s", "wait"
    for (s = 1; s <= seed; s++) {
      longest = 0; last = 0
      for (l = 2; l <= 15 && l <= top; l++) {
        if (!((s, l) in first)) continue  # passed in the same minute as the next one
        gap = first[s, l] - last; if (gap > longest) longest = gap; last = first[s, l]
      }
      if (!((s, 15) in first) && rows[s] - 1 - last > longest) longest = rows[s] - 1 - last
      printf "%8s", longest
    }
    printf "   (longest minutes between level-ups up to level 15)\n"
    printf "%-6s", "idle"
    for (s = 1; s <= seed; s++) printf "%7.0f%%", rows[s] ? 100 * idle[s] / rows[s] : 0
    printf "   (mean share of owned producers standing idle)\n"
  }' $(for seed in "${seeds[@]}"; do echo "$out/seed-$seed/timeline.csv"; done)

if command -v gnuplot >/dev/null; then
  mkdir -p "$(dirname "$picture")"
  files=""
  for seed in "${seeds[@]}"; do files="$files $out/seed-$seed"; done
  gnuplot -e "runs='${files# }'; picture='$picture'" scripts/balance.gp
  echo "drew $picture"
else
  echo "gnuplot is not installed (make deps installs gnuplot-nox): no picture drawn"
  failed=1
fi
exit $failed
