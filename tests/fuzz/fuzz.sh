#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 60), several at a time, and prints per target the
# executions per second, the corpus and the coverage libFuzzer reports. Called by `./run fuzz`.
#
#   tests/fuzz/fuzz.sh [SECONDS] [TARGET...]      FUZZ_JOBS=N: targets at once (default 6)
#
# Seeds are read from tests/fuzz/corpus/<target>/ (committed, small) and, for some targets, from the
# shipped files; what the fuzzer adds goes to build-fuzz/corpus/<target>/, findings (the input that
# crashed, with its log) to build-fuzz/findings/<target>/. To keep a finding as a test, copy its input
# into tests/fuzz/corpus/<target>/ once it is fixed; the corpus replay test then feeds it on every run.
# To shrink a grown corpus before committing part of it:
#   DF_FUZZ_TARGET=T build-fuzz/df-fuzz -merge=1 NEW_DIR build-fuzz/corpus/T tests/fuzz/corpus/T
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true
case "$seconds" in
  '' | *[!0-9]*) echo "fuzz: SECONDS must be a whole number, not \"$seconds\"" >&2; exit 1 ;;
esac
jobs=${FUZZ_JOBS:-6}

if [ ! -f build-fuzz/build.ninja ]; then cmake --preset fuzz >/dev/null; fi
cmake --build build-fuzz --target df-fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# Shipped files that make good seeds for a target.
extra_seeds() {
  case "$1" in
    data_file) echo assets/data ;;
    language_table) echo assets/data/languages ;;
    script) echo tests/scenario/fixtures ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:abort_on_error=1:print_stacktrace=1}
if [ -s tests/fuzz/known-findings.supp ]; then
  UBSAN_OPTIONS="$UBSAN_OPTIONS:suppressions=$PWD/tests/fuzz/known-findings.supp"
fi

run_target() {
  local target=$1 work=build-fuzz/corpus/$1 findings=build-fuzz/findings/$1
  mkdir -p "$work" "$findings"
  local rc=0
  # shellcheck disable=SC2046
  DF_FUZZ_TARGET=$target build-fuzz/df-fuzz -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" \
    "$work" "tests/fuzz/corpus/$target" $(extra_seeds "$target") >"build-fuzz/logs/$target.log" 2>&1 || rc=$?
  echo "$rc" >"build-fuzz/logs/$target.rc"
}

mkdir -p build-fuzz/logs
echo "fuzz: ${#targets[@]} targets for $seconds s each, $jobs at a time (logs in build-fuzz/logs/)"
for target in "${targets[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$target" ]; then echo "fuzz: no target \"$target\"" >&2; exit 1; fi
done
running=0
for target in "${targets[@]}"; do
  rm -f "build-fuzz/logs/$target.rc"
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

failed=0
printf '%-16s %10s %8s %8s %10s %s\n' target execs/s cov ft corpus result
for target in "${targets[@]}"; do
  rc=$(cat "build-fuzz/logs/$target.rc" 2>/dev/null || echo 1)
  log=build-fuzz/logs/$target.log
  # The last progress line: "#1234 ... cov: 567 ft: 890 corp: 12/3456b ... exec/s: 789 ...".
  line=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$line")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$line")
  corp=$(sed -nE 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/p' <<<"$line")
  execs=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+).*/\1/p' "$log" | tail -1)
  result=ok
  if [ "$rc" -ne 0 ]; then
    result="FINDING (exit $rc): $(ls "build-fuzz/findings/$target" 2>/dev/null | head -1), see $log"
    failed=1
  fi
  printf '%-16s %10s %8s %8s %10s %s\n' "$target" "${execs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$result"
done
exit "$failed"
