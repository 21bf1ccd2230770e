#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
#   tools/play.sh --build-only    builds and says where the game is, without starting it
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
needs_window=true
for arg in "$@"; do
  case "$arg" in
    --build-only) build_only=true ;;
    --headless | --check-content | --analytics-report | --help | -h) needs_window=false ;;
  esac
done
# Without a display the window cannot open; say so now rather than after the build.
if ! $build_only && $needs_window && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tools/play.sh: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the game's window" >&2
  echo "cannot open. Run it from a desktop session, add --headless to play without a window, or use" >&2
  echo "  xvfb-run -a -s \"-screen 0 1280x720x24\" tools/play.sh ...   (a virtual display, e.g. for --screenshot)" >&2
  exit 2
fi

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target tuskmoor
if $build_only; then
  echo "The game is build/release/app/tuskmoor"
  exit 0
fi
exec build/release/app/tuskmoor "$@"
