#!/usr/bin/env bash
# Sets up, builds and starts the control panel in the folder the script is run from.
set -euo pipefail
# The program keeps its address book (config.dat: every device and its credentials) in its working
# folder, so it runs where the operator stands, never inside the build tree that a clean build removes.
workdir="$PWD"
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$repo/build/release"
case "$(cd "$workdir" && pwd -P)/" in
"$(mkdir -p "$repo/build" && cd "$repo/build" && pwd -P)/"*)
    echo "run.sh: start it from a folder outside $repo/build; config.dat would be lost with the build." >&2
    exit 1
    ;;
esac
cd "$repo"
bash scripts/deps.sh run
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELTA_BUILD_TESTS=OFF -DKELTA_BUILD_BENCH=OFF
cmake --build "$build"
cd "$workdir"
exec "$build/app/kelta-control-panel"
