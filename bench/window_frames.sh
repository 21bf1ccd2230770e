#!/usr/bin/env bash
# Frame work in a real window at 1280x720 (llvmpipe under Xvfb): the showcase, then every hunting level
# (or the level indices given), each played by bench/hunt_level.txt; prints each median and the
# heaviest level's against the showcase's.
#   xvfb-run -a -s "-screen 0 1280x720x24" bench/window_frames.sh [LEVEL...]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/release/app/tuskmoor}
levels=("$@")
((${#levels[@]})) || levels=($(seq 0 24))

# The work median of one run's --stats line, in ms.
median() { sed -n 's/.*work median \([0-9.]*\) ms.*/\1/p'; }
run() { "$game" --data-dir "$(mktemp -d)" --size 1280x720 --stats "$@" 2>/dev/null | median; }

showcase=$(run --scene Showcase --frames 600)
echo "showcase: work median $showcase ms"
heaviest=0 heaviestLevel=-1
for level in "${levels[@]}"; do
    work=$(run --scene "GamePlay Main" --set LevelSelected="$level" --script bench/hunt_level.txt)
    echo "hunting level index $level: work median $work ms"
    if awk -v a="$work" -v b="$heaviest" 'BEGIN { exit !(a > b) }'; then heaviest=$work heaviestLevel=$level; fi
done
awk -v h="$heaviest" -v s="$showcase" -v l="$heaviestLevel" \
    'BEGIN { printf "heaviest hunting level (index %d) against the showcase: %.2fx (goal <= 1.5x)\n", l, h / s }'
