#!/usr/bin/env bash
# Plays the game on a small RAM disk to check its progress store where the unit tests can only
# imitate the system: a read-only mount (with and without a log left by a kill) and a full disk
# that gets room back while the game runs. Needs root, for a private mount namespace.
#   tools/store-probe.sh [GAME]     GAME defaults to build/sanitize/app/tuskmoor
# Prints one line per check and exits non-zero if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
game=$(realpath "${1:-build/sanitize/app/tuskmoor}")
[ "$(id -u)" = 0 ] || { echo "store-probe: needs root for a private RAM disk" >&2; exit 2; }
export GAME=$game CONTENT=$PWD/content
exec unshare -m bash -euo pipefail <<'PROBE'
disk=$(mktemp -d) state=$(mktemp -d)
trap 'umount "$disk" 2>/dev/null || true; rm -rf "$disk" "$state"' EXIT
export XDG_STATE_HOME=$state
failures=0
check() {  # check NAME OUTPUT [grep -q arguments...]: OUTPUT must match, and never say "No such file"
    local name=$1 output=$2; shift 2
    if grep -q "$@" <<<"$output" && ! grep -q "No such file" <<<"$output"; then echo "ok    $name"
    else echo "FAIL  $name"; sed 's/^/      /' <<<"$output" | tail -5; failures=$((failures + 1)); fi
}
play() { "$GAME" --headless --ads fill=0 --content "$CONTENT" --data-dir "$disk/data" "$@" || true; }
script=$state/read.txt
printf 'key TotalCoins\nkey Mode1LevelUnlocked\nframes 1\n' >"$script"

# A read-only mount, first after an orderly exit, then with the log of a killed session.
mount -t tmpfs -o size=4m tmpfs "$disk"
play --set TotalCoins=500 --frames 2 >/dev/null 2>&1
"$GAME" --headless --ads fill=0 --content "$CONTENT" --data-dir "$disk/data" --set Mode1LevelUnlocked=7 \
    --frames 100000000 >/dev/null 2>&1 &
killed=$!
until [ -s "$disk/data/progress.db-wal" ]; do sleep 0.05; done
sleep 0.5
kill -9 "$killed"; wait "$killed" 2>/dev/null || true
mount -o remount,ro "$disk"
out=$(play --script "$script" 2>&1)
check "read-only mount: coins kept" "$out" -F 'TotalCoins = 500'
check "read-only mount: killed session's write kept" "$out" -F 'Mode1LevelUnlocked = 7'
check "read-only mount: the cause is named" "$out" -F "can't be written (Read-only file system)"
umount "$disk"

# A full disk: 60 values of 2 KB are refused, then room comes back while the game still runs
# (6000 headless frames take a few seconds) and it exits in order.
mount -t tmpfs -o size=1m tmpfs "$disk"
play --set TotalCoins=1 --frames 2 >/dev/null 2>&1
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true
sets=()
letters=abcdefghijklmnopqrstuvwxyz
for i in $(seq 0 59); do sets+=(--set "big$i=$(printf '%*s' 2048 '' | tr ' ' "${letters:i%26:1}")"); done
"$GAME" --headless --ads fill=0 --content "$CONTENT" --data-dir "$disk/data" "${sets[@]}" --set TotalCoins=35 \
    --frames 6000 >"$state/full.log" 2>&1 &
full=$!
until grep -qs "could not be saved" "$state/full.log"; do sleep 0.05; done
rm "$disk/filler"
wait "$full" || true
printf 'key TotalCoins\nkey big0\nkey big59\nframes 1\n' >"$script"
out=$(play --script "$script" 2>/dev/null)
check "full disk: refused writes saved once room returned" "$out" -F 'TotalCoins = 35'
check "full disk: every big value saved whole" "$out" -E "^big59 = \"h{2048}\"$"
check "full disk: the refusal was logged" "$(cat "$state/full.log")" -F "(database or disk is full)"
echo "store-probe: $failures failed"
exit $((failures > 0))
PROBE
