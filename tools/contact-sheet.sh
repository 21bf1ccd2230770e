#!/usr/bin/env bash
# Takes every screen of the game at five window sizes and lays them out in one contact sheet.
#   tools/contact-sheet.sh [OUT.png]             default docs/contact_sheet.png
#   PRESET=sanitize tools/contact-sheet.sh       use (and build) another CMake preset than release
#   SCREENS="menu guns" tools/contact-sheet.sh   only these screens (names as in the table below)
#   JOBS=3 tools/contact-sheet.sh                this many games at once (each waits in real seconds, so
#                                                a machine too busy for them plays less of each script)
# Each screen is a fresh run of the game in a virtual display (Xvfb) from an empty data folder, with no
# ads filled, at a fixed date, so sheets taken on different days compare picture for picture.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/contact_sheet.png}"
preset="${PRESET:-release}"
sizes=(800x600 1280x720 1920x1080 2560x1080 720x1280)

# name | game arguments | script (commands separated by ";"). The waits count frames, not seconds: the
# game never runs faster than 60 frames a second, so 60 frames hold at least a second of game time even
# on a machine too busy to keep up, where a wait in seconds would end before the screen is there. A
# screen that lasts only a few seconds (the splash, the loading bar, the intro, the cut-scene, the revive
# countdown) is taken after a dozen or so frames, which a busy machine stretches to a few seconds at most.
hunt='--scene "GamePlay Main" --set LevelSelected=1'
first='--scene "GamePlay Main" --set LevelSelected=0'
doe='--scene "GamePlay Main" --set LevelSelected=6'  # a level with a doe, which must not be shot
jeep='--scene "GamePlay Running" --set SelectedMode=1 --set JeepLevelSelected=0'
heli='--scene "GamePlay Heli" --set SelectedMode=2 --set HeliLevelSelected=0'
table=(
  "splash|--scene Splash|frames 12"
  "menu|--scene MainMenu|frames 120"
  "daily|--scene MainMenu|frames 60; click \"Daily Gift Button\"; frames 60"
  "levels|--scene MainMenu|frames 60; click \"Hunting Mode Button\"; frames 60"
  "guns|--scene MainMenu|frames 60; click \"Guns Button\"; frames 90"
  "settings|--scene MainMenu|frames 60; click \"Settings Button\"; frames 60"
  "exit|--scene MainMenu|frames 60; click \"Quit Button\"; frames 30"
  "loading|--scene MainMenu|frames 60; click \"Hunting Mode Button\"; click \"Hunting Level 1\"; frames 12"
  "intro|$first|frames 12"
  "briefing|$hunt|frames 360"
  "cut-scene|$hunt|frames 360; click \"OK Button\"; frames 15"
  "hunt|$hunt|frames 360; click \"OK Button\"; frames 540"
  "pause|$hunt|frames 360; click \"OK Button\"; frames 540; click \"Pause Button\"; frames 30"
  "revive|$doe|frames 360; click \"OK Button\"; frames 540; bot wrong; frames 30"
  "lose|$doe|frames 360; click \"OK Button\"; frames 540; bot wrong; frames 540"
  "gun-unlock|--scene \"GamePlay Main\" --set LevelSelected=3|frames 360; click \"OK Button\"; bot hunt; frames 3600"
  "win|--scene \"GamePlay Main\" --set LevelSelected=3|frames 360; click \"OK Button\"; bot hunt; frames 3600; click \"Continue Button\"; frames 360"
  "jeep-briefing|$jeep|frames 360"
  "jeep|$jeep|frames 360; click \"OK Button\"; frames 600"
  "heli-briefing|$heli|frames 180"
  "heli|$heli|frames 480; click \"OK Button\"; frames 180"
  "practice|--scene Practice|frames 120"
)

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j4 --target tuskmoor contact_sheet >/dev/null
game="build/$preset/app/tuskmoor"
sheet_tool="build/$preset/tools/contact_sheet/contact_sheet"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One screen at one size; a failure is reported and leaves its cell empty.
take_shot() {
  local name="$1" size="$2" shot="$3"
  shift 3
  # The display is larger than any window asked for, so no window is clipped by it.
  if ! xvfb-run -a -s "-screen 0 2600x1400x24" "$game" --size "$size" --data-dir "$work/data_${name}_$size" \
      --ads fill=0 --utc-now 2026-06-01T12:00:00Z "$@" --script "$work/$name.txt" \
      --screenshot "$shot" --frames 100000 >"$work/${name}_$size.log" 2>&1; then
    echo "tools/contact-sheet.sh: $name at $size failed; see its log:" >&2
    tail -5 "$work/${name}_$size.log" >&2
  fi
}

cells=()
for row in "${table[@]}"; do
  IFS='|' read -r name arguments script <<<"$row"
  if [ -n "${SCREENS:-}" ] && [[ " $SCREENS " != *" $name "* ]]; then continue; fi
  tr ';' '\n' <<<"$script" | sed 's/^ *//' >"$work/$name.txt"
  eval "args=($arguments)"
  for size in "${sizes[@]}"; do
    shot="$work/${name}_$size.png"
    while [ "$(jobs -rp | wc -l)" -ge "${JOBS:-1}" ]; do wait -n || true; done
    take_shot "$name" "$size" "$shot" "${args[@]}" &
    cells+=("$name $size" "$shot")
  done
done
wait
mkdir -p "$(dirname "$out")"
"$sheet_tool" "$out" "${#sizes[@]}" 360 "${cells[@]}"
