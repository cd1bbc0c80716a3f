#!/usr/bin/env bash
# kill_sealed_save.sh BUILD_DIR [ROUNDS]: a password-protected database of 100,000 bookmarks
# is written over again and again by linkhoard-cli (an import that adds 100 bookmarks), and
# each write is killed with SIGKILL after a random delay. After every kill the database must
# open whole with its password and hold the bookmarks of before that write or of after it,
# never a mix. Prints one line per round and exits 1 on the first mixed or unreadable file.
set -euo pipefail
build="$(cd "$1" && pwd)"; rounds="${2:-20}"
cli="$build/src/linkhoard-cli"; gendb="$build/bench/lh-gendb"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run" LINKHOARD_HOME="$work/app"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$LINKHOARD_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
db="$work/sealed.dat"
"$gendb" "$db" --bookmarks 100000 >/dev/null
"$gendb" "$work/small.dat" --bookmarks 100 --seed 7 --html "$work/add.htm" >/dev/null
LINKHOARD_NEW_PASSWORD=pw "$cli" password set "$db"
export LINKHOARD_PASSWORD=pw

count() { "$cli" stats "$db" | sed -E 's/.*Bookmarks : ([0-9]+),.*/\1/'; }
import() { "$cli" import netscape "$work/add.htm" "$db" >/dev/null 2>&1; }
temporaries() { find "$work" -maxdepth 1 -name 'sealed.dat.*' ! -name '*.lock' | wc -l; }
# One whole write first: the kills fall between 40% and 110% of its time, where the save is.
start=$(date +%s%N); import; took=$(( ($(date +%s%N) - start) / 1000000 ))
before=$(count)
echo "one import takes ${took} ms; the database holds $before bookmarks"
old=0; new=0; during=0
for ((round = 1; round <= rounds; round++)); do
    import &
    writer=$!
    sleep "$(awk -v ms="$took" -v r="$RANDOM" 'BEGIN { printf "%.3f", ms * (0.4 + 0.7 * r / 32767) / 1000 }')"
    saving=$(temporaries)
    kill -9 "$writer" 2>/dev/null || true
    wait "$writer" 2>/dev/null || true
    [[ "$saving" -gt 0 ]] && during=$((during + 1))
    find "$work" -maxdepth 1 -name 'sealed.dat.*' ! -name '*.lock' -delete
    if ! after=$(count); then
        echo "round $round: the database does not open after the kill" >&2
        exit 1
    fi
    if [[ "$after" == "$before" ]]; then
        old=$((old + 1)); echo "round $round: the old content ($after bookmarks)$([[ $saving -gt 0 ]] && echo ', killed while the new file was written')"
    elif [[ "$after" == "$((before + 100))" ]]; then
        new=$((new + 1)); echo "round $round: the new content ($after bookmarks)"
    else
        echo "round $round: $after bookmarks, neither $before nor $((before + 100))" >&2
        exit 1
    fi
    before=$after
done
echo "$rounds kills ($during of them while the new file was being written): $old left the old content, $new the new one, never a mix"
