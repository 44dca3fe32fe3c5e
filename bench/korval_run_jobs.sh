#!/usr/bin/env bash
# Times `korval run` over every example, one file at a time and with -j JOBS, as whole processes
# taken in turn (one at a time, then parallel, repeated), each run from a fresh copy's outputs:
#   bench/korval_run_jobs.sh [BUILD_DIR] [RUNS] [JOBS]
# Prints the median wall time of each and the median of the pairwise ratios, and checks that both
# left byte-identical outputs. It also measures what two processes side by side can gain on this
# machine at all: two independent `korval run` processes over all the examples started together,
# against one alone (the ceiling: twice the work in the time of one would be 2; -j N cannot beat
# it, since its workers are such processes).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
jobs=${3:-2}
korval=$build/korval

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/serial" "$work/parallel" "$work/side_a" "$work/side_b"
for folder in serial parallel side_a side_b; do
    cp "$root"/examples/*.kv4d "$work/$folder/"
done
serial_files=("$work"/serial/*.kv4d)
parallel_files=("$work"/parallel/*.kv4d)

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

"$korval" run "${serial_files[@]}" >/dev/null 2>&1  # warm-up: page cache, library
"$korval" run -j "$jobs" "${parallel_files[@]}" >/dev/null 2>&1
serial=()
parallel=()
ratios=()
ceilings=()
for ((i = 0; i < runs; i++)); do
    t0=$(now_us)
    "$korval" run "${serial_files[@]}" >/dev/null 2>&1
    t1=$(now_us)
    "$korval" run -j "$jobs" "${parallel_files[@]}" >/dev/null 2>&1
    t2=$(now_us)
    serial+=($((t1 - t0)))
    parallel+=($((t2 - t1)))
    ratios+=("$(awk -v s=$((t1 - t0)) -v p=$((t2 - t1)) 'BEGIN {printf "%.3f", s / p}')")
    "$korval" run "$work"/side_a/*.kv4d >/dev/null 2>&1 &
    "$korval" run "$work"/side_b/*.kv4d >/dev/null 2>&1
    wait
    t3=$(now_us)
    ceilings+=("$(awk -v s=$((t1 - t0)) -v p=$((t3 - t2)) 'BEGIN {printf "%.3f", 2 * s / p}')")
done
for f in "$work"/serial/*.kv4[opr]; do
    cmp -s "$f" "$work/parallel/$(basename "$f")" || { echo "outputs differ: $(basename "$f")"; exit 1; }
done
echo "${#serial_files[@]} examples, $runs runs each in turn, medians"
echo "one at a time: $(printf '%s\n' "${serial[@]}" | median) us"
echo "-j $jobs:          $(printf '%s\n' "${parallel[@]}" | median) us"
echo "speed-up (pairwise ratio): $(printf '%s\n' "${ratios[@]}" | median)"
echo "ceiling, two whole processes side by side (2 x one alone / both): $(printf '%s\n' "${ceilings[@]}" | median)"
echo "outputs identical"
