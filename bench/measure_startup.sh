#!/usr/bin/env bash
# measure_startup.sh PROGRAM DATABASE [RUNS]: starts linkhoard on a copy of DATABASE in a
# fresh program folder, waits until the window reports ready, closes it with SIGTERM (the
# orderly close) and prints the times seen from outside, in milliseconds, with the CPU time
# the program had used when it reported ready (a fairer figure on a loaded machine).
set -euo pipefail
program="$1"; database="$2"; runs="${3:-5}"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run" LINKHOARD_HOME="$work/app" LINKHOARD_REPORT_READY=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$LINKHOARD_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$database" "$LINKHOARD_HOME/default.dat"
# RootID 3: the generator's first category, so that a category is listed at start.
printf '[global parameters]\r\nRunAtStart=0\r\nRootID=3\r\n' > "$LINKHOARD_HOME/linkhoard.ini"
now() { date +%s%N; }
for ((i = 1; i <= runs; i++)); do
    begin=$(now)
    coproc APP { exec "$program" 2>/dev/null; }
    inner=""
    while read -r word value _ <&"${APP[0]}"; do
        if [[ "$word" == ready ]]; then inner="$value"; break; fi
    done
    ready=$(now)
    # utime and stime (fields 14 and 15 of /proc/PID/stat), in clock ticks.
    read -r -a stat < "/proc/$APP_PID/stat"
    cpu=$(( (stat[13] + stat[14]) * 1000 / $(getconf CLK_TCK) ))
    kill -TERM "$APP_PID"
    wait "$APP_PID" || true
    closed=$(now)
    echo "run $i: ready $(( (ready - begin) / 1000000 )) ms (inside: ${inner} ms, CPU ${cpu} ms), closed $(( (closed - ready) / 1000000 )) ms after SIGTERM"
done
