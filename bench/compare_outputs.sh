#!/usr/bin/env bash
# Byte equality of two korval builds' outputs: runs `korval run` of OLD_BUILD and of NEW_BUILD on
# every example, every data file under tests/ and every input of the engine's fuzz corpus, each
# in a folder of its own, and compares the reports, plot data, run notes and console output.
#
# Usage: bench/compare_outputs.sh OLD_BUILD_DIR NEW_BUILD_DIR
#   e.g. git worktree add /tmp/old <commit> && cmake -S /tmp/old -B /tmp/old-build ... && \
#        bench/compare_outputs.sh /tmp/old-build build
# Exit status 0 when every file is identical, 1 otherwise (the differing files are listed).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/old" "$work/new"
count=0
while IFS= read -r -d '' input; do
    count=$((count + 1))
    cp "$input" "$work/old/in$count.kv4d"
    cp "$input" "$work/new/in$count.kv4d"
done < <(find "$root/examples" "$root/tests" "$root/fuzz/corpus/engine" -type f \
             \( -name '*.kv4d' -o -path '*/fuzz/corpus/engine/*' \) -print0 | sort -z)
for side in old new; do
    korval=$([ "$side" = old ] && echo "$old/korval" || echo "$new/korval")
    (cd "$work/$side" && for f in in*.kv4d; do
        set +e
        "$korval" run "$f" > "${f%.kv4d}.console" 2>&1
        echo "exit status $?" >> "${f%.kv4d}.console"
        set -e
    done)
done
if diff -rq "$work/old" "$work/new" > "$work/differences"; then
    echo "$count data files: every output identical"
else
    echo "$count data files: outputs differ"
    cat "$work/differences"
    exit 1
fi
