#!/usr/bin/env bash
# Installs the Debian packages the build needs: "run" for the program, "test" adds the tests and benchmarks.
set -euo pipefail
RUN_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev libqcustomplot-dev libtelnet-dev fonts-dejavu-core)
TEST_PACKAGES=(libcrypto++-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev)

packages=("${RUN_PACKAGES[@]}")
if [[ "${1:-run}" == test ]]; then
    packages+=("${TEST_PACKAGES[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
