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
awk -F, -v names="${seeds[*]}" '
  BEGIN { split(names, name, " ") }
  FNR == 1 { seed++; next }
  { if (!((seed, $2) in first)) first[seed, $2] = $1; if ($2 > top) top = $2
    idle[seed] += $10; rows[seed]++ }
  END {
    printf "%-6s", "level"; for (s = 1; s <= seed; s++) printf "%8s", "seed" name[s]; printf "\n"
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

# Gold earned a minute at each level: what the gold held grew by, plus what purchases spent in
# that minute (a purchase lowers the gold held, yet the gold was earned). Rewards count too.
timelines=$(for seed in "${seeds[@]}"; do echo "$out/seed-$seed/timeline.csv"; done)
eventfiles=$(for seed in "${seeds[@]}"; do echo "$out/seed-$seed/events.csv"; done)
earned="$out/earned.csv"
awk -F, -v names="${seeds[*]}" '
  BEGIN { split(names, name, " ") }
  FNR == 1 { file++; next }
  # events.csv first (one per seed), then timeline.csv (one per seed, in the same order).
  file <= runs { if ($4 == "purchase") spent[file, int($2) + 1] += $6; next }
  { seed = file - runs
    if (seed in gold) {
      at = level[seed]; gain = $4 - gold[seed] + spent[seed, $1]
      sum[seed, at] += gain; minutes[seed, at]++
      if (at > top) top = at
    }
    gold[seed] = $4; level[seed] = $2 }
  END {
    print "level,mean" > out
    printf "%-6s", "level"; for (s = 1; s <= runs; s++) printf "%8s", "seed" name[s]; printf "%8s\n", "mean"
    for (l = 1; l <= top; l++) {
      printf "%-6d", l; total = 0; count = 0
      for (s = 1; s <= runs; s++) {
        if (minutes[s, l] > 0) { rate = sum[s, l] / minutes[s, l]; printf "%8.0f", rate; total += rate; count++ }
        else printf "%8s", "-"
      }
      if (count) { printf "%8.0f\n", total / count; print l "," total / count > out } else printf "%8s\n", "-"
    }
  }' runs="${#seeds[@]}" out="$earned" $eventfiles $timelines > "$out/earned.txt"
echo
echo "Gold earned a minute at each level (per seed: the gold gained plus what purchases spent):"
cat "$out/earned.txt"

# The fortune wheel's expected value per spin at each level, against two minutes of earnings.
# Gold sectors pay value x (2 x level - 1), gem sectors their value in gems.
if command -v jq >/dev/null; then
  read -r wheelGold wheelGems < <(jq -r '[.sectors[] | .probability] as $w | ($w | add) as $t
    | [([.sectors[] | select(.type == "Gold") | .value * .probability] | add) / $t,
       ([.sectors[] | select(.type == "Gem") | .value * .probability] | add) / $t] | @tsv' data/wheel.json)
  echo
  echo "Fortune wheel per spin: ${wheelGold} x (2 x level - 1) gold and ${wheelGems} gems"
  awk -F, -v f="$wheelGold" 'NR > 1 {
      ev = f * (2 * $1 - 1); two = 2 * $2
      if (NR == 2) printf "%-6s%12s%12s%8s\n", "level", "wheel gold", "2 min gold", "ratio"
      printf "%-6d%12.0f%12.0f%8.2f\n", $1, ev, two, (two > 0 ? ev / two : 0) }' "$earned"

  # The locked plots' prices in minutes of the earnings at the level they open (target 5 to 10).
  echo
  echo "Locked plots: price in minutes of the mean gold earned a minute at their level:"
  jq -r '.entries[] | select(.unlock != null and .unlock.isTut != true)
         | [.unlock.levelUnlock, .name, .unlock.price] | @csv' data/layout/*.json | tr -d '"' | sort -t, -k1,1n -k3,3n |
    awk -F, 'FNR == NR { if (FNR > 1) rate[$1] = $2; next }
      FNR == 1 { printf "%-6s%-20s%8s%10s\n", "level", "plot", "price", "minutes" }
      { printf "%-6d%-20s%8d%10s\n", $1, $2, $3, ($1 in rate && rate[$1] > 0) ? sprintf("%.1f", $3 / rate[$1]) : "-" }' \
      "$earned" -
else
  echo "jq is not installed (make deps installs it): no wheel or plot price table"
fi

if command -v gnuplot >/dev/null; then
  mkdir -p "$(dirname "$picture")"
  files=""
  for seed in "${seeds[@]}"; do files="$files $out/seed-$seed"; done
  gnuplot -e "runs='${files# }'; picture='$picture'; earned='$earned'; wheel=${wheelGold:-0}" scripts/balance.gp
  echo "drew $picture"
else
  echo "gnuplot is not installed (make deps installs gnuplot-nox): no picture drawn"
  failed=1
fi
exit $failed
