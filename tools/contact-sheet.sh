#!/usr/bin/env bash
# Takes every screen of the game at five window sizes and lays them out in one contact sheet.
#   tools/contact-sheet.sh [OUT.png]             default docs/contact_sheet.png
#   PRESET=sanitize tools/contact-sheet.sh       use (and build) another CMake preset than release
#   SCREENS="menu guns" tools/contact-sheet.sh   only these screens (names as in the table below)
# Each screen is a fresh run of the game in a virtual display (Xvfb) from an empty data folder, with no
# ads filled, at a fixed date, so sheets taken on different days compare picture for picture.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/contact_sheet.png}"
preset="${PRESET:-release}"
sizes=(800x600 1280x720 1920x1080 2560x1080 720x1280)

# name | game arguments | script (commands separated by ";")
table=(
  "splash|--scene Splash|seconds 2"
  "menu|--scene MainMenu|seconds 2"
  "levels|--scene MainMenu|seconds 1; click \"Hunting Mode Button\"; seconds 1"
  "guns|--scene MainMenu|seconds 1; click \"Guns Button\"; seconds 1.5"
  "settings|--scene MainMenu|seconds 1; click \"Settings Button\"; seconds 1"
  "exit|--scene MainMenu|seconds 1; click \"Quit Button\"; seconds 0.5"
  "loading|--scene MainMenu|seconds 1; click \"Hunting Mode Button\"; click \"Hunting Level 1\"; seconds 1.5"
  "briefing|--scene \"GamePlay Main\" --set LevelSelected=1|seconds 3"
  "hunt|--scene \"GamePlay Main\" --set LevelSelected=1|seconds 3; click \"OK Button\"; seconds 9"
  "pause|--scene \"GamePlay Main\" --set LevelSelected=1|seconds 3; click \"OK Button\"; seconds 9; click \"Pause Button\"; seconds 0.5"
)

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j4 --target tuskmoor contact_sheet >/dev/null
game="build/$preset/app/tuskmoor"
sheet_tool="build/$preset/tools/contact_sheet/contact_sheet"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cells=()
for row in "${table[@]}"; do
  IFS='|' read -r name arguments script <<<"$row"
  if [ -n "${SCREENS:-}" ] && [[ " $SCREENS " != *" $name "* ]]; then continue; fi
  tr ';' '\n' <<<"$script" | sed 's/^ *//' >"$work/$name.txt"
  for size in "${sizes[@]}"; do
    shot="$work/${name}_$size.png"
    eval "args=($arguments)"
    # The display is larger than any window asked for, so no window is clipped by it.
    if ! xvfb-run -a -s "-screen 0 2600x1400x24" "$game" --size "$size" --data-dir "$work/data_${name}_$size" \
        --ads fill=0 --utc-now 2026-06-01T12:00:00Z "${args[@]}" --script "$work/$name.txt" \
        --screenshot "$shot" --frames 100000 >"$work/${name}_$size.log" 2>&1; then
      echo "tools/contact-sheet.sh: $name at $size failed; see its log:" >&2
      tail -5 "$work/${name}_$size.log" >&2
    fi
    cells+=("$name $size" "$shot")
  done
done
mkdir -p "$(dirname "$out")"
"$sheet_tool" "$out" "${#sizes[@]}" 360 "${cells[@]}"
