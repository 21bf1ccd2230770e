#!/usr/bin/env bash
# Writes the baked heights of every terrain that has a recipe in tools/terrain/ from that recipe; with
# --check only compares them and fails on any difference; with --fit=COLUMNSxROWS RECIPE... refits those
# recipes to the heights their scenes hold now (then run it without arguments to write them back).
# Builds the tool first (release build).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target terrain_heights -j"$(nproc)" >/dev/null
tool=build/release/tools/terrain_heights/terrain_heights
case "${1:-}" in
  --fit=*) fit="$1"; shift; "$tool" "$fit" content "$@" ;;
  --check) "$tool" --check content tools/terrain/*.json ;;
  "") "$tool" content tools/terrain/*.json ;;
  *) echo "usage: tools/terrain-heights.sh [--check | --fit=COLUMNSxROWS RECIPE...]" >&2; exit 2 ;;
esac
