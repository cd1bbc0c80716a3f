#!/usr/bin/env bash
# quick_search_vs_buku.sh BUILD_DIR [RUNS]: the quick search and buku's search over the same
# generated 100,000 bookmarks, in one run. lh-gendb writes the database and the same
# bookmarks as a Netscape file (keywords as tags, notes as descriptions); buku imports that
# into a temporary XDG_DATA_HOME. Each buku query is timed as the whole process a user runs;
# the quick search by quick_search_bench (search, list filled, view laid out).
set -euo pipefail
build="$1"; runs="${2:-3}"
command -v buku >/dev/null || { echo "buku is not installed (apt-get install buku)" >&2; exit 1; }
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" HOME="$work/home" PYTHONWARNINGS=ignore
mkdir -p "$XDG_DATA_HOME" "$HOME"
now() { date +%s%N; }

"$build/bench/lh-gendb" "$work/big.dat" --html "$work/big.html"
begin=$(now)
buku --nostdin --tacit --nc --import "$work/big.html" < /dev/null > /dev/null 2>&1
echo "buku import: $(( ($(now) - begin) / 1000000 )) ms"

# The benchmark's queries; buku -s for one word, -S (all words) for several, both with
# --deep so that words match inside words, as the quick search's do.
queries=("news" "kitchen ström" "page-4242" "e" "東京 café books")
for query in "${queries[@]}"; do
    read -r -a words <<< "$query"
    option=-s; (( ${#words[@]} > 1 )) && option=-S
    times=()
    for ((i = 1; i <= runs; i++)); do
        begin=$(now)
        buku --nostdin --nc --np --deep "$option" "${words[@]}" > "$work/found.txt" 2>/dev/null || true
        times+=("$(( ($(now) - begin) / 1000000 ))")
    done
    found=$(grep -c '^ *[0-9]*\. ' "$work/found.txt" || true)
    echo "buku --deep $option '$query': ${times[*]} ms ($found found)"
done

"$build/bench/quick_search_bench" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true
