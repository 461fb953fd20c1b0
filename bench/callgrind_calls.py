#!/usr/bin/env python3
"""Sums, from a callgrind output file, the instructions collected and the calls
made to the C library's maths routines (sin, cos, tan, atan, asin, acos,
atan2, sqrt and their variants), overall and per routine.

    bench/callgrind_calls.py callgrind.out
"""
import re
import sys
from collections import Counter

MATHS = re.compile(r"^(__)?(sin|cos|tan|atan|asin|acos|atan2|sincos|sqrt|pow|exp|log|fmod)(_fma|_avx|_sse2|_fma4|f)?(@.*)?$")


def main(path):
    names = {}
    calls = Counter()
    total = 0
    pending_cfn = None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("summary:") or line.startswith("totals:"):
                total = int(line.split()[1])
                continue
            m = re.match(r"^(c?fn)=\((\d+)\)(?: (.*))?$", line)
            if m:
                kind, ident, name = m.groups()
                if name is not None:
                    names[ident] = name
                if kind == "cfn":
                    pending_cfn = names.get(ident, ident)
                continue
            if line.startswith("calls=") and pending_cfn is not None:
                calls[pending_cfn] += int(line[6:].split()[0])
                pending_cfn = None
    maths = {n: c for n, c in calls.items() if MATHS.match(n)}
    print(f"instructions {total}")
    print(f"maths calls {sum(maths.values())}")
    for n, c in sorted(maths.items(), key=lambda kv: -kv[1]):
        print(f"  {n} {c}")


if __name__ == "__main__":
    main(sys.argv[1])
