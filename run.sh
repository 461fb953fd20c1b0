#!/usr/bin/env bash
# Installs what is missing, builds and starts Tolvarine Mirror.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/scripts/setup.sh"
tolv_install_packages
tolv_build "$TOLV_ROOT/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found (DISPLAY is not set): Tolvarine Mirror is a desktop program and needs one." >&2
    echo "Under a headless machine try: xvfb-run -a $0" >&2
    exit 1
fi
exec "$TOLV_ROOT/build/src/app/qt/tolvarine" "$@"
