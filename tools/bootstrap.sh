#!/usr/bin/env bash
# Prepares a build tree on a fresh Debian machine: installs the Debian packages the build needs
# (once), configures the tree from its CMake preset (once) and builds what changed.
#   tools/bootstrap.sh <preset>...      presets: dev (build/), asan (build-asan/), release
# The build's own output goes to <tree>/bootstrap.log and is shown only when the build fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev fonts-liberation)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "korval: installing Debian packages: ${missing[*]}" >&2
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq >&2
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

for preset in "$@"; do
    case "$preset" in
        dev) tree=build ;;
        asan) tree=build-asan ;;
        release) tree=build-release ;;
        *) echo "bootstrap: unknown preset $preset" >&2; exit 2 ;;
    esac
    mkdir -p "$tree"
    log="$tree/bootstrap.log"
    if [ ! -f "$tree/build.ninja" ]; then
        echo "korval: configuring $tree/ ..." >&2
        if ! cmake --preset "$preset" >"$log" 2>&1; then
            cat "$log" >&2
            echo "korval: configuring $tree/ failed (log: $log)" >&2
            exit 1
        fi
    fi
    if ! cmake --build "$tree" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "korval: building $tree/ failed (log: $log)" >&2
        exit 1
    fi
done
