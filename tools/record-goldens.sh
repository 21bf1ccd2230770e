#!/usr/bin/env bash
# Records the golden runs in tests/replays/ again, from their scripts, and checks that each replays to
# its digest. Run it after a deliberate change of content or play; the test suite replays them.
#   tools/record-goldens.sh [GAME]     GAME defaults to the sanitizer build's tuskmoor
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/sanitize/app/tuskmoor}
[ -x "$game" ] || { echo "record-goldens: build the game first ($game is missing)"; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# record NAME FLAGS...: plays tests/replays/NAME.txt headless from fresh progress and settings.
record() {
  local name=$1
  shift
  rm -rf "$scratch/home"
  local env=(XDG_DATA_HOME="$scratch/home/data" XDG_STATE_HOME="$scratch/home/state"
             XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache")
  env "${env[@]}" "$game" --headless --record "tests/replays/$name.rec" --script "tests/replays/$name.txt" "$@" \
    > "$scratch/$name.out"
  env "${env[@]}" "$game" --replay "tests/replays/$name.rec" > "$scratch/$name.digest"
  echo "$name: $(stat -c %s "tests/replays/$name.rec") bytes, $(head -1 "$scratch/$name.digest" | cut -d' ' -f2) frames"
  grep "^  event " "$scratch/$name.digest" | sed 's/^/  /'
}

record hunt_win_head_shot --scene "GamePlay Main" --set LevelSelected=0
record hunt_lost_to_clock_revive --ads fill=1,latency=0.3,close=0
record heli_lost_to_zones --scene "GamePlay Heli" --set SelectedMode=2 --set HeliLevelSelected=0
record jeep_level --ads fill=0 --scene "GamePlay Running" --set SelectedMode=1 --set JeepLevelSelected=0 \
  --set SelectedWeapon=1
