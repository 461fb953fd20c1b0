#pragma once
// Counted loops over doubles, as the original's For ... Next: start, end and
// step are evaluated once, the variable grows by repeated addition, and the
// body runs while the variable is not past the end. Sound limits instead of a
// hang: a step that is 0, not finite or that does not move the variable runs
// no pass, and a loop is capped (the cap raises StepFailure, so the family
// that loops is abandoned by its own error rule).
#include "common/Failure.h"

#include <cstdint>

constexpr int64_t kLoopCap = 1000000;

// body(double& v): the body may change the variable, as in the original.
template <class Body> int64_t forStep(double start, double end, double step, Body&& body) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || step == 0.0) return 0;
    if (start + step == start) return 0;
    int64_t passes = 0;
    double v = start;
    while (step > 0 ? v <= end : v >= end) {
        if (++passes > kLoopCap) fail(FailKind::LoopCap, "loop runs too long");
        body(v);
        double next = v + step;
        if (next == v) break;
        v = next;
    }
    return passes;
}
// Same with a step of 1.
template <class Body> int64_t forStep(double start, double end, Body&& body) {
    return forStep(start, end, 1.0, std::forward<Body>(body));
}
