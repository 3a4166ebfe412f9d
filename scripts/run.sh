#!/usr/bin/env bash
# Sets up, builds and starts the control panel.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELTA_BUILD_TESTS=OFF -DKELTA_BUILD_BENCH=OFF
cmake --build build/release
cd build/release && exec ./app/kelta-control-panel
