#!/usr/bin/env bash
# Runs one fuzzing campaign:  fuzz/run.sh NAME SECONDS [libFuzzer options...]
#   NAME     engine, names_file, reader_2013, reader_30, reader_20, stage_file, evaluator,
#            value_lines or plot_data (fuzz/run.sh --list shows them)
#   SECONDS  how long the campaign runs
# Installs clang and its fuzzing runtime from Debian's packages when they are missing, builds the
# harness with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/,
# and runs it at low priority on a working corpus in build-fuzz/corpus/NAME seeded from the kept
# corpus fuzz/corpus/NAME. Findings (crash-*, timeout-*, oom-*) are written to build-fuzz/findings/NAME/.
# Afterwards the kept corpus can be refreshed with the new coverage, minimised (set-cover merge):
#   fuzz/run.sh --merge NAME
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
harnesses=(engine names_file reader_2013 reader_30 reader_20 stage_file evaluator value_lines plot_data)

usage() { sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then printf '%s\n' "${harnesses[@]}"; exit 0; fi
merge=0
if [ "$1" = "--merge" ]; then merge=1; shift; fi
name=${1:-}
[[ " ${harnesses[*]} " == *" $name "* ]] || { echo "fuzz/run.sh: unknown harness '$name'" >&2; usage; }

# The project's own build packages, then clang and its libFuzzer runtime (Debian ships the runtime
# in libclang-rt-<version>-dev), installed when a trial link of a fuzzing program fails.
tools/bootstrap.sh
fuzzer_links() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
    clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    local status=$?
    rm -rf "$probe"
    return $status
}
if ! fuzzer_links; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    echo "fuzz/run.sh: installing clang and its fuzzing runtime from Debian's packages" >&2
    $sudo apt-get update -qq >&2
    $sudo apt-get install -y -qq --no-install-recommends clang >&2
    version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
    $sudo apt-get install -y -qq --no-install-recommends "libclang-rt-$version-dev" >&2 ||
        $sudo apt-get install -y -qq --no-install-recommends libclang-rt-dev >&2
    fuzzer_links || { echo "fuzz/run.sh: clang cannot link a libFuzzer program" >&2; exit 1; }
fi

tree=build-fuzz
mkdir -p "$tree"
if [ ! -f "$tree/build.ninja" ]; then
    echo "fuzz/run.sh: configuring $tree/ with clang ..." >&2
    CC=clang CXX=clang++ cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAL_FUZZ=ON \
        -DKORVAL_BUILD_TESTS=OFF -DKORVAL_BUILD_GUI=OFF -DKORVAL_BUILD_BENCH=OFF >"$tree/configure.log" 2>&1 ||
        { cat "$tree/configure.log" >&2; exit 1; }
fi
nice -n 10 cmake --build "$tree" -j 2 --target "fuzz_$name" >"$tree/build-$name.log" 2>&1 ||
    { tail -n 40 "$tree/build-$name.log" >&2; exit 1; }

kept=fuzz/corpus/$name
work=$tree/corpus/$name
findings=$tree/findings/$name
mkdir -p "$work" "$findings"

# Per harness: the longest input worth trying and the dictionary of its tokens.
max_len=4096
dict=""
case "$name" in
    engine | reader_* | stage_file) dict=fuzz/data_file.dict ;;
    evaluator) max_len=65536; dict=fuzz/expression.dict ;;
    value_lines) max_len=16384 ;;
    plot_data) max_len=16384; dict=fuzz/plot_data.dict ;;
esac
options=(-max_len=$max_len -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/")
[ -n "$dict" ] && options+=(-dict="$dict")

if ((merge)); then
    # The kept corpus becomes the smallest set of inputs that covers what the kept and the working
    # corpus cover together; the reproducers of fixed faults (regression_*) stay whatever they cover.
    fresh=$(mktemp -d)
    nice -n 10 "$tree/fuzz_$name" -set_cover_merge=1 "${options[@]}" "$fresh" "$kept" "$work"
    find "$kept" -maxdepth 1 -type f ! -name 'regression_*' -delete
    # libFuzzer names a merged input by the SHA-1 of its bytes: a reproducer merged again is not
    # kept twice.
    for reproducer in "$kept"/regression_*; do
        [ -e "$reproducer" ] && rm -f "$fresh/$(sha1sum "$reproducer" | cut -d' ' -f1)"
    done
    cp "$fresh"/* "$kept"/
    rm -rf "$fresh"
    echo "fuzz/run.sh: $kept now holds $(ls "$kept" | wc -l) inputs" >&2
    exit 0
fi

seconds=${2:-}
[[ "$seconds" =~ ^[0-9]+$ ]] || usage
shift 2
# Regression inputs are copied into the working corpus so that the campaign starts from everything
# found so far.
cp -n "$kept"/* "$work"/ 2>/dev/null || true
# The harnesses write each input and its outputs to files and write them again at once; on a disk
# file system replacing a file just written waits for it to reach the disk (tens of inputs a second
# instead of thousands), so the private folder goes to a memory file system when there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# AddressSanitizer records the call stack of every allocation and free so that a report can say
# where the memory came from; the readers allocate for every cell, and keeping those stacks costs
# about a tenth of each campaign's inputs (the desktop reader: 6 000 inputs in 8.2–12.4 s against
# 9.2–13.0 s). A finding is replayed afterwards with the full stacks (ctest -L fuzz in build-asan/).
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=0}
exec nice -n 10 "$tree/fuzz_$name" "${options[@]}" -max_total_time="$seconds" "$@" "$work"
