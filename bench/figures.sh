#!/usr/bin/env bash
# The speed figures of the plot core and the vertical dial, each printed with
# the command that produced it. Instruction and call counts come from
# callgrind (one iteration, counting only the routine named); times are the
# median of five repetitions pinned to one core.
#   bench/figures.sh [bench-folder] [core]     (default: build/bench, core 3)
set -uo pipefail
dir="${1:-build/bench}"
core="${2:-3}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run() { # prints the command, then runs it
    echo "\$ $*"
    "$@"
}

instructions() { # $1 bench, $2 filter, $3 routine to count
    local file="$out/cg.$RANDOM"
    echo "\$ valgrind --tool=callgrind --toggle-collect='$3' $dir/$1 --benchmark_filter='$2' --benchmark_min_time=0"
    valgrind --tool=callgrind --callgrind-out-file="$file" --toggle-collect="$3" "$dir/$1" \
        --benchmark_filter="$2" --benchmark_min_time=0 >/dev/null 2>&1
    echo "\$ bench/callgrind_calls.py <callgrind.out>"
    /usr/bin/python3 "$here/callgrind_calls.py" "$file" | sed 's/^/    /'
}

times() { # $1 bench, $2 filter
    run taskset -c "$core" "$dir/$1" --benchmark_filter="$2" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_(median|mean)|^BM' | grep -v '_mean\b' || true
}

echo "== Instructions and maths calls per Run (callgrind)"
instructions vertical_bench '^BM_VerticalDefaultDial$' 'DrawVerticalDial*'
instructions vertical_bench '^BM_VerticalDenseSteady$' 'DrawVerticalDial*'
instructions flat_bench '^BM_FlatDefaultDial$' 'DrawInclinedDial*'
instructions cylinder_bench '^BM_CylinderDefaultDial$' 'DrawCylindricalDial*'
instructions mirror_bench '^BM_MirrorDemoDialHalfHours$' 'DrawMirrorDial*'
instructions plot_bench '^BM_Record$' '*drawMany*'
instructions plot_bench '^BM_Replay$' 'daZire::Refresh*'

echo "== Times"
times vertical_bench '^BM_Vertical(DefaultDial|DenseSteady)$'
times flat_bench '^BM_FlatDefaultDial$'
times cylinder_bench '^BM_CylinderDefaultDial$'
times mirror_bench '^BM_MirrorDemoDialHalfHours$'
times plot_bench '^BM_(Record|Replay)$'

echo "== First Run of a new process (the user's Run half a second after the window shows; AtOnce: as it shows)"
run taskset -c "$core" "$dir/vertical_bench" --benchmark_filter='FirstRun' 2>/dev/null | grep '^BM'
run taskset -c "$core" "$dir/mirror_bench" --benchmark_filter='FirstRun' 2>/dev/null | grep '^BM'
run taskset -c "$core" "$dir/cylinder_bench" --benchmark_filter='FirstRun' 2>/dev/null | grep '^BM'
echo "== Peak memory and CPU of a new process: start-up's storage, the storage thread, the panel, the default dial's first and five more Runs"
for i in 1 2 3; do
    run /usr/bin/time -f "peak %M KiB, user %U s, system %S s" taskset -c "$core" "$dir/vertical_bench" --first-run-child 500 5 2 2>&1 >/dev/null
done
