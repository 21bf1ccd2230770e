#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and runs every test
# (render tests in a real window under Xvfb), then checks the content files.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan-suppressions.txt"
build/sanitize/app/tuskmoor --check-content --content content
xvfb-run -a -s "-screen 0 1280x720x24" ctest --preset sanitize -j"$(nproc)"
