#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   test.sh             normal build in build/
#   test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/setup.sh"
tolv_install_packages
dir="$TOLV_ROOT/build"
args=()
if [ "${1:-}" = "--sanitize" ]; then
    dir="$TOLV_ROOT/build-sanitize"
    args=(-DTOLV_SANITIZE=ON -DTOLV_BENCH=OFF)
    export ASAN_OPTIONS=detect_leaks=0
fi
tolv_build "$dir" "${args[@]}"
export QT_QPA_PLATFORM=offscreen
cd "$dir"
ctest --output-on-failure --parallel "$TOLV_JOBS" --timeout 600
