#!/usr/bin/env bash
# The soak: every shipped level played by the built-in player under the address and undefined-
# behaviour sanitizers, with several seeds and every careless option, then the game's peak memory
# against the number of levels played in one run. Called by `./run soak`; minutes, not a test.
#
#   tests/soak/soak.sh        SOAK_SEEDS="1 2 3"  SOAK_JOBS=6  SOAK_LEVELS="1 2 3" (default: all)
#
# Prints one line per kind of outcome and every sanitizer report, and exits non-zero when a run
# crashed, was reported by a sanitizer, got stuck, or ended in a way it should not. A level whose food
# line (or the scene after it) is not built yet ends with exit code 4 and says so: that is expected
# and counted apart. Logs: build-asan/soak/.
set -euo pipefail
cd "$(dirname "$0")/../.."

seeds=${SOAK_SEEDS:-1 2 3}
jobs=${SOAK_JOBS:-6}
exe=build-asan/dessert-factory
work=build-asan/soak

if [ ! -f build-asan/build.ninja ]; then cmake --preset asan >/dev/null; fi
cmake --build build-asan --target dessert-factory

# The global levels of the shipped data, one record a line.
count=$(awk '/"globalLevelDatas"/ {inside = 1; next} inside && /^[ \t]*\]/ {exit} inside && /"id"/ {n++} END {print n + 0}' \
  assets/data/game_data.json)
levels=${SOAK_LEVELS:-$(seq 1 "$count")}

# The careful player, each careless option alone, and all of them at once.
careless=(
  ""
  "--wrong-mould"
  "--same-taste"
  "--early-release"
  "--over-pour"
  "--freeze-to-limit"
  "--deep-dip"
  "--scatter 0.5"
  "--wrong-mould --same-taste --early-release --over-pour --freeze-to-limit --deep-dip --scatter 0.5"
)

rm -rf "$work"
mkdir -p "$work/runs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One level: a new store placed at the level by the game itself (--level), one level played. Writes
# one result line: level seed code outcome max-rss-kB sanitizer-reports options
play_one() {
  local level=$1 seed=$2 options=$3
  local name="l${level}-s${seed}-$(echo "$options" | tr -d ' -' | cut -c1-40)"
  local store="$work/runs/$name.db" log="$work/runs/$name.log"
  local code=0
  # shellcheck disable=SC2086
  /usr/bin/time -f 'maxrss_kb=%M' -o "$log.time" timeout 600 \
    "$exe" --headless --autoplay 1 --store "$store" --level "$level" --seed "$seed" $options \
    >"$log.out" 2>"$log" || code=$?
  local rss reports outcome
  rss=$(sed -n 's/^maxrss_kb=//p' "$log.time")
  reports=$(grep -cE 'runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer' "$log" |
    awk -F: '{n += $NF} END {print n + 0}')
  if [ "$code" -eq 0 ]; then
    outcome=played
  elif [ "$code" -eq 4 ] && grep -q 'cannot be played: its line' "$log"; then
    outcome=unbuilt-line
  elif [ "$code" -eq 4 ] && grep -qE 'which is not in this build|the game went to' "$log"; then
    outcome=unbuilt-scene
  elif [ "$code" -eq 4 ] && grep -q 'is stuck' "$log"; then
    outcome=STUCK
  else
    outcome=FAILED
  fi
  rm -f "$store" "$store-wal" "$store-shm"
  echo "$level $seed $code $outcome ${rss:-0} $reports $options" >>"$work/results.txt"
}
export -f play_one
export exe work

echo "soak: $(wc -w <<<"$levels") levels x $(wc -w <<<"$seeds") seeds x ${#careless[@]} players, $jobs at a time"
for level in $levels; do
  for seed in $seeds; do
    for options in "${careless[@]}"; do printf '%s\0%s\0%s\0' "$level" "$seed" "$options"; done
  done
done | xargs -0 -n 3 -P "$jobs" bash -c 'play_one "$@"' _

failed=0
echo
echo "outcome         runs  levels"
awk '{runs[$4]++; if (!seen[$4 " " $1]++) lv[$4] = lv[$4] " " $1}
     END {for (o in runs) printf "%-14s %5d  %s\n", o, runs[o], lv[o]}' "$work/results.txt" | sort
bad=$(awk '$4 == "STUCK" || $4 == "FAILED" || $6 > 0' "$work/results.txt")
if [ -n "$bad" ]; then
  failed=1
  echo
  echo "runs that need a look (level seed exit outcome max-rss-kB sanitizer-reports options):"
  echo "$bad"
fi
echo
echo "sanitizer reports: $(awk '{n += $6} END {print n + 0}' "$work/results.txt")"
grep -hE -A3 'runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer' "$work"/runs/*.log 2>/dev/null |
  head -40 || true
echo "peak memory of one level: $(awk '$5 > m {m = $5} END {print m + 0}' "$work/results.txt") kB (max RSS of any run)"

# Memory against levels played in one run, from a fresh store: flat when nothing piles up. The
# sanitizer's quarantine of freed memory (256 MB by default) would grow with every level, so it is
# kept small here; what is not freed at all, the leak check at exit reports.
echo
echo "levels-in-one-run  max-rss-kB  exit"
for n in 1 2 4 8 16; do
  code=0
  ASAN_OPTIONS="$ASAN_OPTIONS:quarantine_size_mb=1" /usr/bin/time -f '%M' -o "$work/memory-$n.time" timeout 1200 \
    "$exe" --headless --autoplay "$n" --fresh --seed 1 >"$work/memory-$n.out" 2>"$work/memory-$n.log" || code=$?
  played=$(grep -c '^level=' "$work/memory-$n.out" || true)
  printf '%-18s %10s  %s\n' "$n (played $played)" "$(cat "$work/memory-$n.time" | tail -1)" "$code"
  if grep -qE 'runtime error:|ERROR: AddressSanitizer|ERROR: LeakSanitizer' "$work/memory-$n.log"; then
    echo "  sanitizer report in $work/memory-$n.log"
    failed=1
  fi
  # The run ends where the build cannot go on; more levels would measure the same.
  [ "$code" -eq 0 ] || break
done
exit "$failed"
