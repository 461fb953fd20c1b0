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
# The timeout only ends a test that hangs: on a busy machine a test takes many
# times as long as on a quiet one, and that is not a failure.
rc=0
ctest --output-on-failure --parallel "$TOLV_JOBS" --timeout 10800 || rc=$?
if [ "$rc" -ne 0 ]; then
    echo "Tests failed in $dir (CTest exit $rc):" >&2
    cat Testing/Temporary/LastTestsFailed.log >&2 || true
    echo "Every test's whole output is kept in $dir/Testing/Temporary/LastTest.log" >&2
    exit "$rc"
fi
