#!/usr/bin/env bash
# Takes every picture the README shows again, each with the command written next to it there (or in the
# header of its tools/*.txt script); docs/contact_sheet.png has tools/contact-sheet.sh of its own.
#   tools/readme-pictures.sh                  every picture
#   tools/readme-pictures.sh hunting splash   only these (names of docs/*.png without ".png")
#   PRESET=sanitize tools/readme-pictures.sh  use (and build) another CMake preset than release
#   JOBS=2 tools/readme-pictures.sh           this many games at once (default 3)
# Each picture is a fresh run in a 1280x720 virtual display (Xvfb) with an empty data folder and an empty
# settings folder, so the player's own progress and settings never show in them.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${PRESET:-release}"
jobs="${JOBS:-3}"
# The renderer under Xvfb draws on every core by default; two threads a game keep a run within its share.
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

menu='--scene MainMenu --ads fill=0'
hunt='--scene "GamePlay Main" --set LevelSelected=3'
jeep='--scene "GamePlay Running" --ads fill=0 --set SelectedMode=1 --set SelectedWeapon=1'
heli='--scene "GamePlay Heli" --set SelectedMode=2'
colour_blind='{"display": {"colourBlindMarkers": true}}'
# name | game arguments (the screenshot goes to docs/NAME.png) | settings.json to start from (optional)
table=(
  "splash|--scene Splash --frames 30"
  "main_menu|$menu --script tools/main_menu.txt"
  "level_grid|$menu --set Mode1LevelUnlocked=1 --set TotalCoins=15 --script tools/level_grid.txt"
  "gun_carousel|$menu --script tools/gun_carousel.txt"
  "showcase|--scene Showcase --frames 10"
  "practice|--scene Practice --frames 120"
  "briefing|$hunt --frames 360"
  "hunting|$hunt --script tools/hunting.txt"
  "win_panel|$hunt --script tools/win_panel.txt"
  "bullet_camera|--scene \"GamePlay Main\" --set LevelSelected=0 --script tools/bullet_camera.txt"
  "heli_chasers|$heli --set HeliLevelSelected=2 --script tools/heli_chasers.txt"
  "heli_flight|$heli --set HeliLevelSelected=1 --script tools/heli_flight.txt"
  "heli_win_panel|$heli --set HeliLevelSelected=0 --script tools/heli_win_panel.txt"
  "settings_menu|$menu --script tools/settings_menu.txt"
  "settings_pause|$hunt --script tools/settings_pause.txt"
  "colour_blind_markers|$hunt --script tools/hunting.txt|$colour_blind"
  "daily_reward|--scene MainMenu --utc-now 2026-12-25T16:54:51Z --script tools/daily_reward.txt"
  "jeep_ride|$jeep --set JeepLevelSelected=4 --script tools/jeep_ride.txt"
  "jeep_briefing|$jeep --set JeepLevelSelected=2 --script tools/jeep_briefing.txt"
  "jeep_bullet_camera|$jeep --set JeepLevelSelected=0 --script tools/jeep_bullet_camera.txt"
  "offline_notice|$menu --script tools/offline_notice.txt"
  "review_dialog|$menu --script tools/review_dialog.txt"
  "share_notice|$menu --script tools/share_notice.txt"
  "menu_banner|--scene Splash --ads fill=1,seed=1 --script tools/menu_banner.txt"
  "rewarded_ad|--scene Splash --ads fill=1,seed=1 --script tools/rewarded_ad.txt"
)

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j4 --target tuskmoor >/dev/null
game="build/$preset/app/tuskmoor"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One picture; a failure is reported with the end of its log and leaves the old picture in place.
take_picture() {
  local name="$1" settings="$2"
  shift 2
  mkdir -p "$work/$name/data" "$work/$name/config/tuskmoor"
  if [ -n "$settings" ]; then echo "$settings" >"$work/$name/config/tuskmoor/settings.json"; fi
  # A frame limit beside a script only caps the run; without one it says which frame is taken.
  local limit=(--frames 100000)
  if [[ " $* " == *" --frames "* ]]; then limit=(); fi
  if XDG_CONFIG_HOME="$work/$name/config" xvfb-run -a -s "-screen 0 1280x720x24" "$game" \
      --data-dir "$work/$name/data" "$@" "${limit[@]}" --screenshot "$work/$name.png" >"$work/$name.log" 2>&1 &&
      [ -s "$work/$name.png" ]; then
    mv "$work/$name.png" "docs/$name.png"
    echo "docs/$name.png"
  else
    echo "tools/readme-pictures.sh: $name failed; the end of its log:" >&2
    tail -5 "$work/$name.log" >&2
    return 1
  fi
}

failed=0
running=0
for row in "${table[@]}"; do
  IFS='|' read -r name arguments settings <<<"$row"
  if [ "$#" -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  eval "args=($arguments)"
  take_picture "$name" "$settings" "${args[@]}" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
