#!/usr/bin/env bash
# measure_buku_export.sh BUILD_DIR [RUNS]: the Netscape export of the generator's 100,000
# bookmarks, by linkhoard-cli and by buku (`buku --export FILE.html`) side by side. buku's
# database is made from the same bookmarks: buku imports our Netscape export into a fresh
# XDG_DATA_HOME. Prints wall and CPU seconds of each run (whole processes: start, load,
# export). buku is a benchmark-only package; it is installed here when missing.
set -euo pipefail
build="${1:-build}"; runs="${2:-3}"
if ! command -v buku >/dev/null; then
    sudo_cmd=(); [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y buku >/dev/null
fi
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

"$build/bench/lh-gendb" "$work/big.dat" --bookmarks 100000 >/dev/null
"$build/src/linkhoard-cli" export netscape "$work/big.dat" "$work/ours.html"
echo "buku importing $(grep -c '<dt><a ' "$work/ours.html") bookmarks (this takes a while) ..."
buku --nostdin --tacit --import "$work/ours.html" </dev/null >/dev/null 2>&1
echo "buku holds $(sqlite3 "$XDG_DATA_HOME/buku/bookmarks.db" 'select count(*) from bookmarks') bookmarks"

timed() { # label, command...: one line with wall and CPU (user + sys) seconds
    local label="$1"; shift
    /usr/bin/time -f "$label wall %e s, cpu %U + %S s, max rss %M KB" "$@" </dev/null >/dev/null 2>"$work/time"
    tail -n 1 "$work/time"
}
for ((i = 1; i <= runs; i++)); do
    rm -f "$work/out-ours.html" "$work/out-buku.html"
    timed "linkhoard-cli export netscape:" "$build/src/linkhoard-cli" export netscape "$work/big.dat" "$work/out-ours.html"
    timed "linkhoard-cli stats (the load alone):" "$build/src/linkhoard-cli" stats "$work/big.dat"
    timed "buku --export:" buku --nostdin --tacit --export "$work/out-buku.html"
done
