#!/usr/bin/env bash
# Checks the include rules between layers and engine modules; prints file:line for each break.
#
#   - engine/<m>/detail/ is private to engine/<m>;
#   - a public engine header (engine/<m>/*.h) names no third-party API but glm;
#   - engine/ never includes game/, kit/ or services/; kit/ never includes game/.
#
# Usage: tools/check-layers.sh [source folder] [allow-list]. Each allow-list line is "<file> <included>",
# one known exception still being worked off; '#' starts a comment. Exits 1 when anything else breaks a rule.
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
allow="${2:-$root/tools/layer-allow.txt}"
cd "$root" || exit 2

allowed=()
if [[ -f "$allow" ]]; then
  while read -r file included _; do
    [[ -z "$file" || "$file" == \#* ]] && continue
    allowed+=("$file $included")
  done <"$allow"
fi

failures=0
# report <file> <line> <included> <rule>
report() {
  local entry
  for entry in "${allowed[@]}"; do
    if [[ "$entry" == "$1 $3" ]]; then
      echo "$1:$2: allowed for now: $4 ($3)"
      return
    fi
  done
  echo "$1:$2: $4 ($3)"
  failures=$((failures + 1))
}

# includes <folders...>: "file:line:included" for every #include line under the folders.
includes() {
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$@" 2>/dev/null |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2:\3/'
}

third_party='^(SDL[^/]*\.h|SDL2/|GL/|gl\.h|bt[A-Z]|Bullet|LinearMath/|Detour|Recast|DetourCrowd/|sqlite3|nlohmann/|fmt/|spdlog/)'

while IFS=: read -r file line included; do
  [[ -z "$file" ]] && continue
  if [[ "$included" =~ ^engine/([^/]+)/detail/ ]]; then
    owner="${BASH_REMATCH[1]}"
    [[ "$file" == engine/"$owner"/* ]] || report "$file" "$line" "$included" "engine/$owner/detail is private to engine/$owner"
  fi
  case "$file" in
    engine/*)
      if [[ "$included" =~ ^(game|kit|services)/ ]]; then
        report "$file" "$line" "$included" "the engine includes nothing above it"
      fi
      if [[ "$file" =~ ^engine/[^/]+/[^/]+\.h$ && "$included" =~ $third_party ]]; then
        report "$file" "$line" "$included" "a public engine header names a third-party API"
      fi
      ;;
    kit/*)
      [[ "$included" =~ ^game/ ]] && report "$file" "$line" "$included" "the kit never includes the game"
      ;;
  esac
done < <(includes engine kit app game services tests bench)

if ((failures > 0)); then
  echo "$failures include rule(s) broken"
  exit 1
fi
echo "include rules hold"
