#!/usr/bin/env bash
# The link checker benchmark: `linkhoard-cli check` on 5,000 bookmarks spread over 50 loopback
# hosts (127.0.0.1 ... 127.0.0.50) served by nginx, checked for right answers, side by side
# with `buku -u --threads 10` on the same bookmarks; then 100,000 bookmarks on the same hosts
# for time and memory. nginx runs from a config of its own in a temporary folder, on the
# loopback addresses only, on an unprivileged port, and is stopped at the end.
#
#   bench/check_bench.sh [BUILD_DIR]        (default: build/)
#   CHECK_BENCH_SKIP_BUKU=1 / CHECK_BENCH_SKIP_LARGE=1 leave those parts out.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(dirname "$here")"
build="${1:-$top/build}"
cli="$build/src/linkhoard-cli"
port="${CHECK_BENCH_PORT:-18480}"
hosts=50
per_host=100

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
for pkg in nginx-light buku; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    $sudo apt-get install -y -qq "$pkg"
  fi
done
[ -x "$cli" ] || { echo "no $cli: build first (scripts/build.sh)" >&2; exit 1; }

work="$(mktemp -d /tmp/linkhoard-check-bench.XXXXXX)"
chmod 755 "$work"  # nginx workers may run as another user
nginx_conf="$work/nginx.conf"
stop() {
  [ -f "$work/nginx.pid" ] && nginx -p "$work" -c "$nginx_conf" -e "$work/error.log" -s stop 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

python3 "$here/check_bench_site.py" "$work/small" "$hosts" "$per_host" 1 "$port"
python3 "$here/check_bench_site.py" "$work/large" "$hosts" "$per_host" 20 "$port"

mkdir -p "$work/temp"
{
  echo "worker_processes 2;"
  echo "pid $work/nginx.pid;"
  echo "events { worker_connections 4096; }"
  echo "http {"
  echo "  access_log off; sendfile on; tcp_nopush on; keepalive_requests 100000;"
  for t in client_body proxy fastcgi uwsgi scgi; do echo "  ${t}_temp_path $work/temp/$t;"; done
  echo "  types { text/html html; }"
  echo "  server {"
  for i in $(seq 1 "$hosts"); do echo "    listen 127.0.0.$i:$port;"; done
  echo "    root $work/small/www;"
  echo "    location /moved/ { return 301 /p/0.html; }"
  echo "  }"
  echo "}"
} > "$nginx_conf"
nginx -p "$work" -c "$nginx_conf" -e "$work/error.log"

# Makes a database of the bookmark file in $1 and prints its path.
make_database() {
  local db="$1/bench.dat"
  "$cli" import netscape "$1/bookmarks.html" "$db" > /dev/null
  echo "$db"
}

# Runs linkhoard-cli check on database $2, writing its lines to $1/out.jsonl; prints the
# wall time, CPU time and peak memory.
run_check() {
  /usr/bin/time -f "%e %U %S %M" -o "$1/time.txt" "$cli" check "$2" > "$1/out.jsonl" 2> "$1/err.txt"
  read -r wall user sys rss < "$1/time.txt"
  python3 - "$wall" "$user" "$sys" "$rss" <<'PY'
import sys
wall, user, sys_, rss = map(float, sys.argv[1:])
print(f"wall {wall:.2f} s, CPU {user + sys_:.2f} s (user {user:.2f}, sys {sys_:.2f}), peak memory {rss / 1024:.0f} MB")
PY
}

# Compares the check's lines in $1/out.jsonl with $1/expected.tsv.
verify() {
  python3 - "$1" <<'PY'
import json, sys
folder = sys.argv[1]
expected = {}
for line in open(f"{folder}/expected.tsv"):
    url, status, size, title, keywords, description = line.rstrip("\n").split("\t")
    expected[url] = (int(status), int(size), title, keywords, description)
seen = 0
wrong = 0
for line in open(f"{folder}/out.jsonl"):
    r = json.loads(line)
    want = expected.get(r["url"])
    got = (r["status"], r["size"], r["title"], r["keywords"], r["description"])
    seen += 1
    if want != got:
        wrong += 1
        if wrong <= 5:
            print("  wrong:", r["url"], got, "expected", want)
print(f"  verified {seen} of {len(expected)} bookmarks, {wrong} wrong")
sys.exit(0 if seen == len(expected) and wrong == 0 else 1)
PY
}

echo "== linkhoard-cli check, $((hosts * per_host)) bookmarks on $hosts hosts (load: $(cut -d' ' -f1-3 /proc/loadavg))"
small_db="$(make_database "$work/small")"
for run in 1 2 3; do
  echo "  run $run: $(run_check "$work/small" "$small_db")"
done
verify "$work/small"

if [ -z "${CHECK_BENCH_SKIP_BUKU:-}" ]; then
  echo "== buku -u --threads 10, the same bookmarks (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  export XDG_DATA_HOME="$work/buku-data"
  mkdir -p "$XDG_DATA_HOME"
  buku --nostdin --np -p 1 > /dev/null 2>&1 || true   # makes the empty database
  sqlite3 "$XDG_DATA_HOME/buku/bookmarks.db" < "$work/small/buku.sql"
  /usr/bin/time -f "%e %U %S %M" -o "$work/buku-time.txt" buku --nostdin --tacit -u --threads 10 > /dev/null 2>&1 < /dev/null || true
  read -r wall user sys rss < "$work/buku-time.txt"
  echo "  wall $wall s, user $user s, sys $sys s, peak memory $((rss / 1024)) MB"
  echo "  titles buku found: $(sqlite3 "$XDG_DATA_HOME/buku/bookmarks.db" "select count(*) from bookmarks where metadata like 'Page %'")"
fi

if [ -z "${CHECK_BENCH_SKIP_LARGE:-}" ]; then
  echo "== linkhoard-cli check, $((hosts * per_host * 20)) bookmarks on $hosts hosts (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  large_db="$(make_database "$work/large")"
  echo "  $(run_check "$work/large" "$large_db")"
  verify "$work/large"
fi
