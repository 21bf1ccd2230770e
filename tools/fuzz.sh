#!/usr/bin/env bash
# Fuzzes one input reader of the game with libFuzzer for a while:
#   tools/fuzz.sh TARGET SECONDS [JOBS]     TARGET: scene template clip animator sound script settings store
# Builds the clang "fuzz" preset when needed, starts from the seeds in content/ and the kept corpus
# (tests/fuzz/corpus/TARGET), and keeps what it learns in build/fuzz/work/TARGET. A crash or timeout
# input is written to tests/fuzz/regressions/TARGET, where the ordinary test build replays it from then
# on. Prints the executions and the outcome; exit 1 when something was found.
set -uo pipefail
cd "$(dirname "$0")/.."
targets="scene template clip animator sound script settings store"
if [ $# -lt 2 ] || ! [[ " $targets " == *" $1 "* ]] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [JOBS]   (TARGET: $targets)" >&2
  exit 2
fi
target=$1 seconds=$2 jobs=${3:-1}
command -v clang++ >/dev/null || { echo "fuzz: needs Debian's clang (tools/install-deps.sh)" >&2; exit 2; }
if [ ! -d build/fuzz ]; then cmake --preset fuzz >/dev/null || exit 2; fi
cmake --build --preset fuzz -j4 --target "fuzz_$target" >/dev/null || { echo "fuzz: the build failed" >&2; exit 2; }

work=build/fuzz/work/$target
regressions=tests/fuzz/regressions/$target
mkdir -p "$work" "$regressions" "tests/fuzz/corpus/$target"
read -r -a seeds < "build/fuzz/tests/fuzz/fuzz_$target.seeds" || seeds=()
logs=build/fuzz/work/$target.logs
rm -rf "$logs" && mkdir -p "$logs" && touch "$logs/start"
# 2 s is a hang for any one input. Several jobs each write fuzz-N.log into the working folder: the logs folder.
root=$PWD
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
absolute_seeds=()
for seed in "${seeds[@]}"; do absolute_seeds+=("$(realpath "$seed")"); done
# The settings and store targets write a small file per input: in memory when the machine has /dev/shm.
scratch=${TMPDIR:-/tmp}
[ -w /dev/shm ] && scratch=/dev/shm
(cd "$logs" && TMPDIR=$scratch ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$root/build/fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
  "${parallel[@]}" -artifact_prefix="$root/$regressions/" -print_final_stats=1 \
  "$root/$work" "$root/tests/fuzz/corpus/$target" "${absolute_seeds[@]}" >main.log 2>&1)
status=$?
executions=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')
found=$(find "$regressions" -newer "$logs/start" -type f | wc -l)
echo "fuzz $target: $executions executions in ${seconds}s with $jobs job(s); new crash or timeout inputs: $found"
[ "$found" -eq 0 ] && [ $status -eq 0 ] || { echo "fuzz $target: see $logs and $regressions" >&2; exit 1; }
