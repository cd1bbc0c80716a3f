#!/usr/bin/env bash
# import_netscape.sh [BUILD] [RUNS]: writes the generator's 100,000 bookmarks as a Netscape
# bookmark file (laid out as our export writes it), then imports it RUNS times (default 3)
# with `linkhoard-cli import netscape` into a new database, and once with buku
# (`buku --import`, into a fresh XDG_DATA_HOME, every prompt answered "n"). Prints wall
# time, CPU time (user + sys) and peak memory (maximum resident set size) of each whole
# process, and the file's size.
set -euo pipefail
build="${1:-build}"; runs="${2:-3}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" LINKHOARD_HOME="$work/app"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$LINKHOARD_HOME"
chmod 700 "$XDG_RUNTIME_DIR"

file="$work/bookmarks.htm"
"$build/bench/lh-gennetscape" "$file" >/dev/null
bytes=$(stat -c %s "$file")
echo "Netscape file: 100,000 bookmarks, $(( bytes / 1000 )) kB"

# measure LABEL COMMAND...: one line with wall, CPU and peak memory of the command.
measure() {
    local label="$1"; shift
    /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" \
        || { echo "$label failed:"; cat "$work/stderr"; exit 1; }
    read -r wall user sys peak < "$work/time"
    awk -v l="$label" -v w="$wall" -v u="$user" -v s="$sys" -v p="$peak" -v b="$bytes" \
        'BEGIN { printf "%-22s %6.2f s wall  %5.2f s CPU  %7.1f MB peak (%.1fx the file)\n", l, w, u + s, p * 1024 / 1e6, p * 1024 / b }'
}

for ((i = 1; i <= runs; i++)); do
    rm -f "$work/linkhoard.dat" "$work/linkhoard.bak"
    measure "linkhoard-cli, run $i" "$build/src/linkhoard-cli" import netscape "$file" "$work/linkhoard.dat"
done

if command -v buku >/dev/null; then
    export XDG_DATA_HOME="$work/buku"
    mkdir -p "$XDG_DATA_HOME"
    measure "buku --import" bash -c 'yes n | buku --nostdin --import "$1" --tacit' buku "$file"
else
    echo "buku is not installed (Debian package buku); no comparison"
fi
