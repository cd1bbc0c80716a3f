#!/usr/bin/env bash
# Builds the package (scripts/package.sh) and tries it in a fresh Debian 12 root made with
# debootstrap from the archive this machine's apt uses: it installs with apt-get, the programs
# answer, the manual is found, linkhoard starts offscreen on a new home, writes its first
# database and ends on SIGTERM, and a purge leaves no file of the package behind.
# With a .deb as argument that package is tried instead of a new build.
# Exit status: 0 passed, 1 failed, 77 skipped (no root could be made: not root and no sudo, or
# no network to the archive). Needs root for debootstrap, chroot and mount.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
work="${LINKHOARD_PACKAGE_DIR:-$top/build/package}"
suite=bookworm
skipped=77

skip() {
    echo "test-package.sh: SKIPPED: $*" >&2
    exit "$skipped"
}

if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || skip "needs root (debootstrap, chroot, mount) and there is no sudo"
    exec sudo --preserve-env=LINKHOARD_PACKAGE_DIR,LINKHOARD_ROOT_CACHE,CCACHE_DIR "$0" "$@"
fi

started=$SECONDS
mkdir -p "$work"
if [ $# -gt 0 ]; then
    # A package built before (scripts/package.sh prints its path last).
    deb=$(realpath "$1")
else
    "$here/package.sh" | tee "$work/package.log"
    deb=$(tail -n 1 "$work/package.log")
fi
[ -f "$deb" ] || { echo "test-package.sh: no package to try" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
echo "== package built in $((SECONDS - started)) s"

# The Debian archive sources of this machine's apt as "URI SUITE" lines (one-line and
# deb822 formats), for this release and its updates and security suites.
archive_sources() {
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }'
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        awk 'function flush() { if (types ~ /(^| )deb( |$)/) { n = split(uris, u, " "); m = split(suites, s, " ");
                                  for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j] }
                              types = uris = suites = "" }
             /^[ \t]*$/ { flush(); next }
             tolower($1) == "types:" { $1 = ""; types = $0 }
             tolower($1) == "uris:" { $1 = ""; uris = $0 }
             tolower($1) == "suites:" { $1 = ""; suites = $0 }
             END { flush() }' "$file"
    done
}
sources=$(archive_sources | awk -v suite="$suite" '$2 ~ "^" suite "(-updates|-security)?$"' | sort -u)
mirror=$(awk -v suite="$suite" '$2 == suite { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || skip "this machine's apt names no archive for $suite"

# apt's proxy, if it has one, serves debootstrap too.
eval "$(apt-config shell http_proxy Acquire::http::Proxy)"
if [ -n "${http_proxy:-}" ]; then export http_proxy; fi
wget -q -T 20 -t 2 -O /dev/null "$mirror/dists/$suite/Release" ||
    skip "no network to the package archive $mirror"

root="$work/root"
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -l "${mounts[i]}" 2>/dev/null || true
    done
    # Nothing may be mounted below the root when it goes, or the host's files would go too.
    if ! findmnt -rno TARGET | grep -q "^$root/"; then
        rm -rf --one-file-system "$root"
    fi
}
trap cleanup EXIT
# What a run that was killed may have left mounted.
{ findmnt -rno TARGET | grep "^$root/" || true; } | sort -r | while read -r target; do umount -l "$target"; done
cleanup
mounted() {
    mount "$@"
    mounts+=("${*: -1}")
}

# The minimal root, cached as a tarball for reruns (outside the tree, so that a fresh clone on
# this machine reuses it); downloads go to the host's apt cache.
cache="${LINKHOARD_ROOT_CACHE:-/var/cache/linkhoard-test-package}"
mkdir -p "$cache"
tarball="$cache/$suite-minbase.tar"
archives=/var/cache/apt/archives
mkdir -p "$root"
if [ -f "$tarball" ] && [ -n "$(find "$tarball" -mtime -7)" ]; then
    tar -C "$root" -xf "$tarball"
else
    debootstrap --variant=minbase --cache-dir="$archives" "$suite" "$root" "$mirror" >"$work/debootstrap.log" ||
        { echo "FAIL: debootstrap (the archive answered); see $work/debootstrap.log" >&2; exit 1; }
    tar -C "$root" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
fi
echo "== root ready after $((SECONDS - started)) s"
awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mounted -t proc proc "$root/proc"
mounted -t tmpfs -o mode=1777 shm "$root/dev/shm"
mkdir -p "$root/dev/pts"
mounted -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mounted --bind "$archives" "$root/var/cache/apt/archives"
cp "$deb" "$root/tmp/"
in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}
in_root apt-get update -qq
# The test's own tool first, so that what follows belongs to the package and its dependencies.
in_root apt-get install -y -qq --no-install-recommends man-db >/dev/null

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

package_file="/tmp/$(basename "$deb")"
install_package() {
    # Recommends left out: what the package depends on must be enough.
    in_root apt-get install -y -qq --no-install-recommends "$package_file" >/dev/null
}

# Every file outside the homes, apt's and dpkg's own records and caches. Left out: the empty
# folder Qt WebEngine's helper (another package's program) makes beside itself when root runs it.
system_files() {
    (cd "$root" && find usr etc opt var/lib -xdev \
        -path var/lib/apt -prune -o -path var/lib/dpkg -prune -o \
        -path usr/lib/qt6/libexec/locales -prune -o -print | sort)
}

in_root useradd --create-home --user-group hoarder

# Installed, purged, then installed again: the second purge must bring the system back to
# the state after the first one, which holds the dependencies but nothing of the package.
install_package
in_root dpkg -L linkhoard | sort >"$work/package-files"
in_root apt-get purge -y -qq linkhoard >/dev/null
system_files >"$work/files-without-package"
install_package
echo "== installed after $((SECONDS - started)) s"

[ "$(in_root linkhoard --version)" = "TW Linkhoard ${version%-*}" ] || fail "linkhoard --version"
in_root linkhoard-cli --help | grep -q '^Commands:' || fail "linkhoard-cli --help"
in_root linkhoardsvc --help | grep -q '^usage: linkhoardsvc' || fail "linkhoardsvc --help"
[ "$(in_root man -w linkhoard-cli)" = /usr/share/man/man1/linkhoard-cli.1.gz ] || fail "man -w linkhoard-cli"

# Starts linkhoard offscreen as USER on a new HOME, waits for its first database, then ends
# it with SIGTERM: the orderly close ends with status 0.
first_start() {
    local user=$1 home=$2 status=0
    local database="$root$home/.local/share/TW Linkhoard/default.dat"
    in_root mkdir -p "$home"
    in_root chown "$user:" "$home"
    chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME="$home" USER="$user" \
        LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen linkhoard >"$work/start-$user.log" 2>&1 &
    local pid=$! waited=0
    while [ ! -s "$database" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 120 ]; do
        sleep 1
        waited=$((waited + 1))
    done
    [ -s "$database" ] || fail "linkhoard as $user wrote no database in $home/.local/share/TW Linkhoard/ (log: $work/start-$user.log)"
    sleep 2
    kill -TERM "$pid" 2>/dev/null || fail "linkhoard as $user ended before SIGTERM (log: $work/start-$user.log)"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "linkhoard as $user ended with status $status after SIGTERM (log: $work/start-$user.log)"
}
first_start hoarder /home/hoarder
# Root may write /usr/bin; the installed program still keeps its files in root's home.
first_start root /root/new-home
echo "== programs checked after $((SECONDS - started)) s"

in_root apt-get purge -y -qq linkhoard >/dev/null
system_files >"$work/files-after-purge"
if ! diff -u "$work/files-without-package" "$work/files-after-purge" >"$work/purge.diff"; then
    fail "install, use and purge changed the system:"
    cat "$work/purge.diff" >&2
fi
# No file of the package survived the first purge either (directories may be shared).
left=$(comm -12 "$work/package-files" <(sed 's|^|/|' "$work/files-without-package") |
    while read -r path; do [ -d "$root$path" ] || echo "$path"; done)
[ -z "$left" ] || fail "purge left package files: $left"
for folder in /usr/share/linkhoard /usr/share/doc/linkhoard; do
    [ ! -e "$root$folder" ] || fail "purge left $folder"
done

echo "== package test took $((SECONDS - started)) s"
if [ "$failures" -gt 0 ]; then
    echo "test-package.sh: $failures check(s) failed" >&2
    exit 1
fi
echo "test-package.sh: passed"
