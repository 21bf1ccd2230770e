#!/usr/bin/env bash
# Tries the README's two commands on a fresh minimal Debian 12: builds a root with debootstrap from
# the archive this machine's apt uses, adds git, clones this project's committed HEAD into it and runs
# tools/test.sh, a slice of tools/soak.sh, then tools/play.sh --headless --frames 600, as a new user would.
# Prints one line per step with its time and ends with a verdict.
# Exit: 0 passed; 1 a step of the project failed; 3 no fresh root could be made here (nothing checked).
# Needs root. --keep leaves the root in place for a look; its mounts are undone whatever happens.
set -uo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
keep=false
[ "${1:-}" = "--keep" ] && keep=true

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: needs root (debootstrap, chroot and mounts)" >&2
  exit 3
fi

work=$(mktemp -d /var/tmp/tuskmoor-fresh.XXXXXX)
root=$work/root
logs=$work/logs
mkdir -p "$root" "$logs"
mounts=()
started=$(date +%s)
step_number=0
passed=false

# Undoes the mounts, innermost first. The root is only removed once nothing is mounted under it,
# so a stuck mount can never take the host's /dev or the source tree with it.
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" 2>/dev/null
  done
  if grep -q " $root" /proc/mounts; then
    echo "fresh-check: mounts remain under $root; left in place" >&2
  elif $keep; then
    :
  elif $passed; then
    rm -rf "$work"
  else
    rm -rf "$root"  # the logs stay for a look
  fi
}
trap cleanup EXIT

# step <kind> <name> <command...>: runs one step with its log; kind "setup" failing means the machine
# could not make the fresh root (exit 3), kind "project" failing is a fault of ours (exit 1).
step() {
  local kind=$1 name=$2 begin rc
  shift 2
  step_number=$((step_number + 1))
  local log=$logs/$step_number.log
  begin=$(date +%s)
  "$@" >"$log" 2>&1
  rc=$?
  printf 'fresh-check: %-44s %5ss  %s\n' "$name" $(($(date +%s) - begin)) "$([ $rc -eq 0 ] && echo ok || echo "FAILED ($rc)")"
  [ $rc -eq 0 ] && return 0
  tail -n 40 "$log" | sed 's/^/    | /'
  echo "fresh-check: full log in $log"
  if [ "$kind" = setup ]; then
    echo "fresh-check: VERDICT: not checked — no fresh Debian 12 root could be made on this machine"
    exit 3
  fi
  echo "fresh-check: VERDICT: FAILED at \"$name\" after $(($(date +%s) - started))s"
  exit 1
}

# The URI apt uses for a suite, from one-line (.list) or deb822 (.sources) entries.
archive_uri() {
  local suite=$1
  {
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      awk -v s="$suite" '$1 == "deb" { for (i = 2; i < NF; i++) if ($i ~ /:\/\// && $(i + 1) == s) { print $i; exit } }'
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
      awk -v s="$suite" 'BEGIN { RS = ""; FS = "\n" }
        { uri = ""; hit = 0; off = 0
          for (i = 1; i <= NF; i++) {
            if ($i ~ /^URIs:/) { split($i, u, " "); uri = u[2] }
            if ($i ~ /^Suites:/) { n = split($i, w, " "); for (j = 2; j <= n; j++) if (w[j] == s) hit = 1 }
            if ($i ~ /^Enabled: *no/) off = 1 }
          if (hit && !off && uri != "") { print uri; exit } }'
  } | head -n 1
}

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

make_root() {
  command -v debootstrap >/dev/null ||
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap || return
  debootstrap --variant=minbase bookworm "$root" "$mirror"
}

configure_apt() {
  {
    echo "deb $mirror bookworm main"
    echo "deb $mirror bookworm-updates main"
    [ -n "$security" ] && echo "deb $security bookworm-security main"
  } >"$root/etc/apt/sources.list"
  # The host's fetch settings (a proxy, an archive snapshot's validity) apply to the same archive.
  grep -l 'Acquire::' /etc/apt/apt.conf.d/* 2>/dev/null | xargs -r cp -t "$root/etc/apt/apt.conf.d/"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

mount_system() {
  local target
  for target in proc sys dev; do
    mkdir -p "$root/$target"
    mounts+=("$root/$target")
  done
  mount -t proc proc "$root/proc" && mount --rbind /sys "$root/sys" && mount --make-rslave "$root/sys" &&
    mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev"
}

clone_project() {
  mkdir -p "$root/mnt/source"
  mounts+=("$root/mnt/source")
  mount --bind -o ro "$source_dir" "$root/mnt/source" || return
  in_root git -c safe.directory='*' clone -q --no-hardlinks /mnt/source /srv/tuskmoor
}

# A user who is neither root nor has sudo gets the package list and exit code 2, not a bare error.
install_without_root() {
  in_root useradd -m player || return
  local out rc
  out=$(chroot --userspec=player:player "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/bin:/bin \
        bash -c 'cd /srv/tuskmoor && tools/install-deps.sh' 2>&1)
  rc=$?
  echo "$out"
  [ $rc -eq 2 ] && grep -q "apt-get install" <<<"$out"
}

mirror=$(archive_uri bookworm)
security=$(archive_uri bookworm-security)
mirror=${mirror:-http://deb.debian.org/debian}

step setup "debootstrap bookworm from $mirror" make_root
step setup "apt sources, resolver" configure_apt
step setup "mount /proc /sys /dev" mount_system
step setup "add git" in_root bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git ca-certificates'
step project "clone the project" clone_project
step project "install-deps.sh as a user without sudo" install_without_root
step project "tools/test.sh" in_root bash -c 'cd /srv/tuskmoor && tools/test.sh'
step project "tools/soak.sh --slice 23 (a fixed slice of the soak)" in_root bash -c 'cd /srv/tuskmoor && tools/soak.sh --slice 23'
step project "tools/play.sh --headless --frames 600" in_root bash -c 'cd /srv/tuskmoor && tools/play.sh --headless --frames 600'
passed=true
echo "fresh-check: VERDICT: PASSED — the README's commands work on a fresh Debian 12 ($(($(date +%s) - started))s in all)"
$keep && echo "fresh-check: the root is kept in $root"
exit 0
