#!/usr/bin/env bash
# measure_startup.sh PROGRAM DATABASE [RUNS] [SHOW_BROWSER]: starts linkhoard on a copy of
# DATABASE in a fresh program folder, with the web panel shown (SHOW_BROWSER 1, the default)
# or hidden (0), and prints per run, in milliseconds from the launch:
#   painted  the window's first paint (the program says so on stdout)
#   ready    the window reports ready (tree filled, current category listed)
#   settles  the program's CPU settles: the first of three 100 ms spans with under 10 ms of
#            CPU each, and the CPU time used up to it
#   stall    the longest time the event loop was kept from running during the 3 s after
#            the first paint (input waits that long), and the longest CPU time the window's
#            thread spent between two turns of its loop (its own share of that stall)
# and beside each run the CLI load of the same file (linkhoard-cli stats: wall and CPU).
# The load average is printed with every run: on a shared machine the CPU figures and the
# ratios to the CLI load are the ones to compare. Needs a display (xvfb-run).
set -euo pipefail
program="$1"; database="$2"; runs="${3:-5}"; show_browser="${4:-1}"
cli="$(dirname "$program")/linkhoard-cli"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/run" LINKHOARD_HOME="$work/app" LINKHOARD_REPORT_READY=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$LINKHOARD_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$database" "$LINKHOARD_HOME/default.dat"
# RootID 3: the generator's first category, so that a category is listed at start.
printf '[global parameters]\r\nRunAtStart=0\r\nRootID=3\r\nShowBrowser=%s\r\n' "$show_browser" \
    > "$LINKHOARD_HOME/linkhoard.ini"
ticks=$(getconf CLK_TCK)
now() { echo $(( $(date +%s%N) / 1000000 )); }
# utime + stime (fields 14 and 15 of /proc/PID/stat) in milliseconds.
cpu_ms() { local stat; read -r -a stat < "/proc/$1/stat"; echo $(( (stat[13] + stat[14]) * 1000 / ticks )); }

for ((i = 1; i <= runs; i++)); do
    begin=$(now)
    coproc APP { exec "$program" 2>/dev/null; }
    pid=$APP_PID
    painted=""; ready=""; stall=""; stall_cpu=""; settled=""; settled_cpu=""; partial=""
    quiet=0; quiet_from=0; quiet_cpu=0; last_sample=0; last_cpu=0
    while :; do
        # A read that times out inside a line keeps what it got for the next one.
        if read -t 0.02 -r chunk <&"${APP[0]}"; then
            read -r word value _ _ cpu_value _ <<< "$partial$chunk"
            partial=""
            case "$word" in
                painted) painted=$(( $(now) - begin )) ;;
                ready) ready=$(( $(now) - begin )) ;;
                stall) stall="$value"; stall_cpu="$cpu_value" ;;
            esac
        elif (( $? > 128 )); then
            partial+="$chunk"
        fi
        t=$(now)
        if [[ -n "$ready$painted" && -z "$settled" && $(( t - last_sample )) -ge 100 ]]; then
            cpu=$(cpu_ms "$pid")
            if (( last_sample > 0 && cpu - last_cpu < 10 )); then
                (( quiet == 0 )) && { quiet_from=$last_sample; quiet_cpu=$last_cpu; }
                quiet=$(( quiet + 1 ))
                (( quiet >= 3 )) && { settled=$(( quiet_from - begin )); settled_cpu=$quiet_cpu; }
            else
                quiet=0
            fi
            last_sample=$t; last_cpu=$cpu
        fi
        [[ -n "$stall" && -n "$settled" ]] && break
        (( t - begin > 60000 )) && { echo "run $i: gave up after 60 s" >&2; break; }
    done
    kill -TERM "$pid"
    wait "$pid" || true
    cli_times=$( { /usr/bin/time -f '%e %U %S' "$cli" stats "$LINKHOARD_HOME/default.dat" >/dev/null; } 2>&1 | tail -1)
    read -r cli_wall cli_user cli_sys <<< "$cli_times"
    cli_wall_ms=$(awk -v w="$cli_wall" 'BEGIN { printf "%d", w * 1000 }')
    cli_cpu_ms=$(awk -v u="$cli_user" -v s="$cli_sys" 'BEGIN { printf "%d", (u + s) * 1000 }')
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }
    echo "run $i (panel $([[ $show_browser == 0 ]] && echo hidden || echo shown), load average $(cut -d' ' -f1 /proc/loadavg)):" \
        "painted ${painted} ms, ready ${ready} ms, settles ${settled} ms (CPU ${settled_cpu} ms)," \
        "stall ${stall} ms (CPU ${stall_cpu} ms); CLI load ${cli_wall_ms} ms (CPU ${cli_cpu_ms} ms);" \
        "settles/CLI $(ratio "$settled" "$cli_wall_ms")x wall, $(ratio "$settled_cpu" "$cli_cpu_ms")x CPU"
done
