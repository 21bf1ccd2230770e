#!/usr/bin/env bash
# Formats every content file in place in the content layout; with --check only lists the files that
# are not in it and fails if there are any. Builds the formatter first (release build).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target format_content -j"$(nproc)" >/dev/null
build/release/tools/format_content/format_content "$@" content
