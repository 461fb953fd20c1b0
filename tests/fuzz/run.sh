#!/usr/bin/env bash
# Builds the loaders' fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs each from its seed
# corpus for a few seconds (FUZZ_SECONDS, default 10). Any crash, leak-free
# abort or sanitizer report fails the run and leaves the input in build-fuzz/.
# An input counts as hanging after two minutes: on a busy machine a slow input
# is not a fault.
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/setup.sh"
tolv_install_packages
root="$TOLV_ROOT"
dir="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-10}"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DTOLV_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --parallel "${TOLV_JOBS:-$(nproc)}"
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for target in records number defaults dictionary project map; do
    work="$dir/fuzz-work/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp "$root/tests/fuzz/corpus/$target/"* "$work/corpus/"
    maxlen=8192
    [ "$target" = map ] && maxlen=65536
    echo "fuzz_$target: ${seconds} s"
    (cd "$work" && "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=120 \
        -rss_limit_mb=2048 -print_final_stats=0 -artifact_prefix="$work/" "$work/corpus" 2>"$work/log") || {
        tail -n 60 "$work/log" >&2
        echo "fuzz_$target failed; the input is in $work" >&2
        exit 1
    }
    grep -E '^#[0-9]+ +DONE' "$work/log" || tail -n 1 "$work/log"
done
