#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing), then configures and builds into build/ (or build-sanitize/).
# Sourced by run.sh and test.sh.
set -euo pipefail

TOLV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TOLV_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xauth python3 python3-ezdxf poppler-utils fonts-dejavu-core fonts-dejavu-extra
               clang libclang-rt-14-dev)

tolv_install_packages() {
    local missing=()
    for p in "${TOLV_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
    elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        sudo apt-get update -qq
        sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
    else
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with:  sudo apt-get update && sudo ${cmd[*]}" >&2
        exit 1
    fi
}

tolv_build() { # $1: build dir, rest: extra cmake args
    local dir="$1"; shift
    cmake -S "$TOLV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
