#!/usr/bin/env bash
# Plays every level of every mode with every bot mode, and the menu flows, under the sanitizer build,
# several at once, and prints one line per failure with the command that reproduces it.
#   tools/soak.sh                 everything in tools/soak/plan.txt
#   tools/soak.sh --slice N       only every N-th run (a fixed slice: the same runs each time)
#   tools/soak.sh --jobs N        runs at once (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/.."

slice=1
jobs=$(nproc)
while [[ $# -gt 0 ]]; do
    case "$1" in
        --slice) slice="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        *) echo "usage: tools/soak.sh [--slice N] [--jobs N]" >&2; exit 2 ;;
    esac
done

game=build/sanitize/app/tuskmoor
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)" --target tuskmoor >/dev/null
# The generated scripts stay for the reproduction commands; the data folders go.
scripts=build/soak
mkdir -p "$scripts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; echo "${s%"${s##*[![:space:]]}"}"; }

# One run a line: name, expected outcome, then the game's arguments (one a field, split by tabs).
plan_runs() {
    local n=0
    while IFS='|' read -r scene key levels mode script bots outcomes; do
        scene=$(trim "$scene"); [[ -z "$scene" || "$scene" == \#* ]] && continue
        key=$(trim "$key"); levels=$(trim "$levels"); mode=$(trim "$mode"); script=$(trim "$script")
        read -ra botList <<<"$bots"
        read -ra outcomeList <<<"$outcomes"
        for ((level = 0; level < levels; ++level)); do
            for i in "${!botList[@]}"; do
                bot=${botList[$i]}
                ((n++ % slice == 0)) || continue
                sed "s/^bot BOT$/bot ${bot/-/ }/" "tools/soak/$script" >"$scripts/$bot.$script"
                printf '%s\t%s\t--headless\t--scene\t%s\t--set\tSelectedMode=%s\t--set\t%s=%s\t--ads\tfill=0\t--script\t%s\n' \
                    "$scene level $level $bot" "${outcomeList[$i]}" "$scene" "$mode" "$key" "$level" "$scripts/$bot.$script"
            done
        done
    done <tools/soak/plan.txt
    if ((n++ % slice == 0)); then
        printf '%s\t%s\t--headless\t--ads\tfill=0\t--script\t%s\n' "menu flow" "-" "tools/soak/menu.txt"
    fi
}

# Runs one plan line in a fresh data folder; prints a line only when it fails.
run_one() {
    local line="$1" name outcome
    IFS=$'\t' read -ra fields <<<"$line"
    name=${fields[0]}; outcome=${fields[1]}
    local args=("${fields[@]:2}")
    local dir; dir=$(mktemp -d "$work/run.XXXXXX")
    local repro; repro="$sanitizers $game --data-dir \$(mktemp -d) $(printf '%q ' "${args[@]}")"
    local status=0
    env $sanitizers timeout 600 "$game" --data-dir "$dir" "${args[@]}" >"$dir/out" 2>&1 || status=$?
    local why=""
    if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/out"; then
        why="sanitizer: $(grep -m1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/out")"
    elif ((status == 124)); then
        why="timed out"
    elif ((status != 0)); then
        why="exit $status: $(tail -n1 "$dir/out")"
    elif [[ "$outcome" == win ]] && ! grep -qE 'Analytics event: Mode[A-Za-z]+WinLevel_' "$dir/out"; then
        why="no win"
    elif [[ "$outcome" == fail ]] && ! grep -qE 'Analytics event: Mode[A-Za-z]+FailLevel_' "$dir/out"; then
        why="no failure"
    fi
    [[ -n "$why" ]] && echo "FAIL $name: $why — reproduce: $repro"
    return 0
}
sanitizers="ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
sanitizers+=" LSAN_OPTIONS=suppressions=$PWD/tools/lsan-suppressions.txt"
export -f run_one
export game work sanitizers

plan_runs >"$work/plan"
total=$(wc -l <"$work/plan")
echo "soak: $total runs, $jobs at once"
tr '\n' '\0' <"$work/plan" | xargs -0 -P "$jobs" -I{} bash -c 'run_one "$1"' _ {} | tee "$work/failures"
failed=$(grep -c '^FAIL' "$work/failures" || true)
echo "soak: $total runs, $failed failed"
((failed == 0))
