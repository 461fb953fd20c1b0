#!/usr/bin/env bash
# The whole desktop program under an address-space limit (ulimit -v): for each
# limit and each scenario, deskscript runs the scenario in a folder of its own
# and the outcome is printed as one line:
#   LIMIT SCENARIO clean|crashed|hung messages=N (out of memory: N)
#         frame=<innermost frame of the program's own code, or none> innermost=<innermost named frame>
# A crash or a hang leaves a core (a hang is ended with SIGABRT after the
# timeout); gdb reads the innermost frame from it and the core is removed.
# Only deskscript runs under the limit; the display does not. Run it on a
# display of its own, e.g.
#   xvfb-run -a -s "-screen 0 1920x1200x24" bench/memory_limits.sh [build] [from] [to] [step] [timeout] [scenarios...]
# (defaults: build, 1500000, 400000, 50000, 120 s, every scenario). With
# TWICE=1 in the environment each scenario's steps run twice in one session
# (the second time after what the first left behind). Slow: it starts the
# program once per limit and scenario; not a test.
set -uo pipefail
build="$(cd "${1:-build}" && pwd)"
from="${2:-1500000}"
to="${3:-400000}"
step="${4:-50000}"
timeout_s="${5:-120}"
shift $(($# < 5 ? $# : 5))
tool="$build/tools/deskscript/deskscript"
data="$build/bin"
[ -x "$tool" ] || { echo "no $tool: build the deskscript target first" >&2; exit 2; }

# The scenarios: deskscript steps (a file name is written in the run's folder).
declare -A steps=(
    [start]=""
    [run]="click:cmdRun"
    [dense]="click:cmdRun +ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun"
    [mirror12]="mnu:mnuMirror TxtHour=12 click:cmdRun"
    [data]="click:cmdRun click:cmdData"
    [map]="click:cmdRun click:cmdStati click:cmdPlot"
    [dxf]="click:cmdRun dxf:out.dxf"
    # Dense work again and again: a shortage, and the next ones in one session.
    [repeat]="+ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun click:cmdData click:cmdRun click:cmdData click:cmdRun click:cmdData +ckFrame dxf:out.dxf click:cmdRun click:cmdRun click:cmdRun mnu:mnuMirror TxtHour=12 click:cmdRun +ckMirror"
    [pdf]="+ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun pdf:out.pdf"
    [bitmap]="+ck_Italiche +ck_babiloniche +ckTemp +ck_Equinoziale +Ck_DayLightCurves TxtHour=60 click:cmdRun max bmp:out.bmp"
    [board]="click:cmdRun board:txtLAT=45;board.png"
    # A heavier session: the world map loaded and plotted, then the board's Calculate.
    [mapboard]="click:cmdRun click:cmdStati click:cmdPlot board:txtLAT=45;board.png"
)
order=(start run dense mirror12 data map dxf repeat pdf bitmap board mapboard)
[ $# -gt 0 ] && order=("$@")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The innermost frame whose source lies in the program's own folders, and
# the innermost named frame of all (the toolkit's, mostly).
backtrace() { # $1 core
    gdb -q -batch -ex "bt 200" "$tool" "$1" 2>/dev/null | grep -E '^#[0-9]+ '
}
own_frame() { # backtrace on input
    grep -E ' at [^ ]*/?src/[^ ]+:[0-9]+' | head -1 |
        sed -E 's/^#[0-9]+ +(0x[0-9a-f]+ in )?//; s/ \(.*\) at / at /; s/ at [^ ]*src\// at src\//'
}
named_frame() { # backtrace on input
    grep -v ' in ?? ' | head -1 | sed -E 's/^#[0-9]+ +(0x[0-9a-f]+ in )?//; s/ \(.*//; s/ from .*//'
}

for ((limit = from; limit >= to; limit -= step)); do
    for name in "${order[@]}"; do
        dir="$work/$limit-$name"
        mkdir -p "$dir"
        cp "$data"/*.txt "$data"/*.csv "$dir"/ 2>/dev/null
        run_steps="${steps[$name]}"
        [ "${TWICE:-0}" = 1 ] && run_steps="$run_steps $run_steps"
        # shellcheck disable=SC2086
        (cd "$dir" && ulimit -v "$limit" && ulimit -c unlimited &&
            exec timeout -s ABRT "$timeout_s" "$tool" $run_steps) >"$dir/out" 2>"$dir/err"
        rc=$?
        messages=$(grep -c '^message: ' "$dir/err")
        frame=none
        inner=-
        core=$(ls "$dir"/core* 2>/dev/null | head -1)
        if [ "$rc" = 0 ]; then
            outcome=clean
        elif [ "$rc" = 124 ]; then
            outcome=hung
        elif [ "$rc" -ge 128 ]; then
            outcome="crashed(signal $((rc - 128)))"
        else
            outcome="exit $rc"
        fi
        if [ -n "$core" ]; then
            bt=$(backtrace "$core")
            f=$(own_frame <<<"$bt")
            [ -n "$f" ] && frame="$f"
            inner=$(named_frame <<<"$bt")
            rm -f "$core"
        fi
        oom=$(grep -c 'not enough memory' "$dir/err")
        printf '%s %s %s messages=%s (out of memory: %s) frame=%s innermost=%s\n' "$limit" "$name" "$outcome" "$messages" "$oom" "$frame" "$inner"
        rm -rf "$dir"
    done
done
