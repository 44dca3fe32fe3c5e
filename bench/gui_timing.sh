#!/usr/bin/env bash
# Times the desktop program as whole processes, each run from nothing:
#   start    Korval2013 --quit-when-shown FILE   cold start to a shown main window with FILE open
#   run      Korval2013 --run-and-quit FILE      the same, then Run Analysis (save, engine, outputs,
#                                                re-reading the plot data) before quitting
# The difference of the two medians is the Run Analysis command itself.
#   bench/gui_timing.sh [BUILD_DIR] [RUNS] [EXAMPLE]
# Needs a display; without one an Xvfb server is started for the measurement.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
example=${3:-$root/examples/cracked_concrete_shaft_wall_si.kv4d}
program=$build/Korval2013

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    sleep 1
fi
# The settings store of the measurement, not the user's.
export XDG_CONFIG_HOME=$work/config
cp "$example" "$work/"
file=$work/$(basename "$example")

median_ms() {  # command... ; prints the median wall time of $runs runs in milliseconds
    local times=()
    "$@" >/dev/null 2>&1  # warm-up: page cache, fonts
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'
}

start=$(median_ms "$program" --quit-when-shown "$file")
run=$(median_ms "$program" --run-and-quit "$file")
echo "example: $(basename "$example"), $runs runs each, medians"
echo "start to shown window with the file open: $start ms"
echo "start, Run Analysis, quit:                $run ms"
echo "Run Analysis alone (difference):          $((run - start)) ms"
