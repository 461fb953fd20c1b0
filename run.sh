#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests, benchmarks or
# tools) and starts Tolvarine Mirror in its working folder, build/bin.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/setup.sh"
tolv_install_packages "${TOLV_PROGRAM_PACKAGES[@]}"
tolv_build "$TOLV_ROOT/build" -- tolvarine
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY is not set): Tolvarine Mirror is a desktop program and needs one." >&2
    echo "Under a headless machine try: xvfb-run -a $0" >&2
    exit 1
fi
# The program reads and writes its defaults, dictionary and projects in the
# folder it runs in: the one that holds its data files.
cd "$TOLV_ROOT/build/$TOLV_PROGRAM_DIR_NAME"
exec ./tolvarine "$@"
