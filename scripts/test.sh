#!/usr/bin/env bash
# Sets up, builds and runs every test (window tests on the offscreen platform, no display needed).
# With "sanitizers": the same tests once more, built in build/asan under AddressSanitizer and
# UndefinedBehaviorSanitizer; any report of either fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

if [[ "${1:-}" != sanitizers ]]; then
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build/test
    ctest --test-dir build/test --output-on-failure --timeout 300 -j "$(nproc)"
    exit 0
fi

sanitize="-fsanitize=address,undefined"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELTA_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize"
cmake --build build/asan
# Leaks are checked at every test's exit; only the libraries the suppression file names (Qt and the
# system libraries under it) may keep memory.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
ctest --test-dir build/asan --output-on-failure --timeout 300 -j "$(nproc)"
