#!/usr/bin/env bash
# Proves the README's two commands on a bare Debian 12: builds a root with debootstrap (git is
# the only package added), clones this repository's HEAD into it and runs ./run and ./test there
# under chroot, then builds the .deb, installs it with dpkg and starts the installed game,
# printing how long each step took. Needs root; downloads several hundred packages,
# so it is not part of `make test`.
#   sudo tools/fresh-debian-check.sh [ROOT]        default ROOT: /var/tmp/acorn-fresh-debian
# MIRROR=URL picks the archive (default: the first Debian one in this machine's apt sources);
# JOBS=N limits the parallel build inside (default: nproc); KEEP=1 leaves ROOT in place.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-/var/tmp/acorn-fresh-debian}"
jobs="${JOBS:-$(nproc)}"

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-debian-check: needs root (debootstrap and chroot)" >&2
  exit 1
fi
if [ -e "$root" ]; then
  echo "fresh-debian-check: $root exists; remove it or name another folder" >&2
  exit 1
fi

mirror="${MIRROR:-}"
if [ -z "$mirror" ]; then
  mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
              2>/dev/null |
            sed -n -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) bookworm .*/\2/p' -e 's/^URIs: *//p' |
            grep -v -e security -e '^$' | head -n 1 || true)"
fi
if [ -z "$mirror" ]; then
  echo "fresh-debian-check: no Debian mirror in /etc/apt; set MIRROR=URL" >&2
  exit 1
fi
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  if [ "${KEEP:-0}" != 1 ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

figures=()
step() {
  local name="$1" start end
  shift
  echo "== $name"
  start=$(date +%s)
  "$@"
  end=$(date +%s)
  figures+=("$(printf '%-40s %5d s' "$name" $((end - start)))")
}

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

step "debootstrap bookworm (+ git)" debootstrap --include=git bookworm "$root" "$mirror"
for m in proc dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounted+=("$root/$m")
  mount --make-private "$root/$m" # nothing mounted below leaks back to the host

done
mount -t tmpfs shm "$root/dev/shm"
mounted+=("$root/dev/shm")
step "git clone" git clone -q --no-local "$repo" "$root/root/acorn-clinic"
git -C "$root/root/acorn-clinic" checkout -q "$(git -C "$repo" rev-parse HEAD)"
echo "make before: $(in_root sh -c 'command -v make || echo none')"
# The game headless for five seconds: the window needs a display the chroot does not have.
step "./run --headless --seconds 5" in_root sh -c \
  "cd /root/acorn-clinic && JOBS=$jobs ./run --headless --seconds 5 --data-dir /tmp/run --report -"
step "./test JOBS=$jobs" in_root sh -c "cd /root/acorn-clinic && ./test JOBS=$jobs"
# The package, installed, starts from its own place: the clone's assets are moved out of reach.
step "make deb, dpkg -i, the installed game" in_root sh -c "set -e
  cd /root/acorn-clinic && make deb JOBS=$jobs && dpkg -i build/acorn-clinic_*.deb
  mv assets assets.away && cd /
  /usr/games/acorn-clinic --help | grep -e '--assets'
  /usr/games/acorn-clinic --headless --seconds 5 --data-dir /tmp/installed --report - | grep '\"scene\"'
  mv /root/acorn-clinic/assets.away /root/acorn-clinic/assets"

echo
echo "commit $(git -C "$repo" rev-parse --short HEAD), mirror $mirror"
printf '%s\n' "${figures[@]}"
