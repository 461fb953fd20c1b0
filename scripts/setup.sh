#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those that
# are missing), then configures and builds into build/ (or build-sanitize/).
# Sourced by run.sh and test.sh.
set -euo pipefail

TOLV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# What the program itself needs to build and run.
TOLV_PROGRAM_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev)
# What the tests, benchmarks and picture tools need besides.
TOLV_TEST_PACKAGES=(libbenchmark-dev xvfb xauth python3 python3-ezdxf poppler-utils
                    fonts-dejavu-core fonts-dejavu-extra clang libclang-rt-14-dev)
TOLV_PACKAGES=("${TOLV_PROGRAM_PACKAGES[@]}" "${TOLV_TEST_PACKAGES[@]}")
# The program's working folder in the build tree: the executable and its data files.
TOLV_PROGRAM_DIR_NAME=bin
# Parallel jobs of the build and the tests (TOLV_JOBS=3 ./test.sh on a shared machine).
TOLV_JOBS=${TOLV_JOBS:-$(nproc)}
# How long apt-get waits for another package manager to let go of its lock.
TOLV_APT_LOCK_WAIT=${TOLV_APT_LOCK_WAIT:-900}

# Runs apt-get, waiting for the lock; on failure names the packages and repeats
# apt-get's own reason (its last error lines).
tolv_apt() { # $1: what (for the message), rest: apt-get arguments after the command word
    local what="$1"; shift
    local log rc=0
    log="$(mktemp)"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout="$TOLV_APT_LOCK_WAIT" "$@" 2>&1 | tee "$log" || rc=${PIPESTATUS[0]}
    if [ "$rc" -ne 0 ]; then
        echo >&2
        echo "Could not $what (apt-get exited with $rc)." >&2
        local why
        why="$(grep -E '^(E|W):' "$log" | tail -n 5 || true)"
        [ -n "$why" ] && { echo "apt-get said:" >&2; echo "$why" >&2; }
    fi
    rm -f "$log"
    return "$rc"
}

tolv_install_packages() { # $@: packages to make sure of (default: all)
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${TOLV_PACKAGES[@]}")
    local missing=()
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local cmd=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -ne 0 ] && ! { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them with:  sudo apt-get update && sudo ${cmd[*]}" >&2
        exit 1
    fi
    echo "Installing the missing packages: ${missing[*]}"
    if ! tolv_apt "update the package lists" update -qq; then
        echo "Trying the install with the package lists as they are." >&2
    fi
    if ! tolv_apt "install the packages: ${missing[*]}" install -y --no-install-recommends "${missing[@]}"; then
        echo "The build needs them; install them and run this script again:" >&2
        echo "  sudo apt-get update && sudo ${cmd[*]}" >&2
        exit 1
    fi
}

tolv_build() { # $1: build dir, then extra cmake args, then optionally -- and the targets to build
    local dir="$1"; shift
    local args=() targets=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then shift; targets=("$@"); break; fi
        args+=("$1"); shift
    done
    cmake -S "$TOLV_ROOT" -B "$dir" -G Ninja "${args[@]}" >/dev/null
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" --parallel "$TOLV_JOBS" --target "${targets[@]}"
    else
        cmake --build "$dir" --parallel "$TOLV_JOBS"
    fi
}
