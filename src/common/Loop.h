#pragma once
// Counted loops over doubles, as Basic's For ... Next counts: start, end and
// step are evaluated once, the variable grows by repeated addition, and the
// body runs while the variable is not past the end. Sound limits instead of a
// hang: a step that is 0, not finite or that does not move the variable runs
// no pass, and a loop is capped (the cap raises StepFailure, so the family
// that loops is abandoned by its own error rule).
#include "common/Failure.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

constexpr int64_t kLoopCap = 1000000;

// The work one user action may do. Inside a WorkBudget scope every loop pass
// counts against it; when it runs out the loop fails (so the drawing routine
// that loops is abandoned by its own rule) and the budget is marked exhausted,
// so the event boundary can say the drawing was cut short. Outside any scope
// (tests, benchmarks calling an engine directly) only the per-loop cap applies.
class WorkBudget {
  public:
    explicit WorkBudget(int64_t passes);
    ~WorkBudget();
    WorkBudget(const WorkBudget&) = delete;
    WorkBudget& operator=(const WorkBudget&) = delete;
    bool exhausted() const { return exhausted_; }
    // Work charged so far.
    int64_t spent() const { return initial_ - remaining_; }
    // Work the active budget still allows (no limit outside any budget), for
    // a routine that stops by itself before it would run the budget out.
    static int64_t left() { return active_ ? active_->remaining_ : INT64_MAX; }
    // Called by every loop pass and by anything else that counts as work.
    static void spend(int64_t units = 1) {
        if (active_ && (active_->remaining_ -= units) < 0) active_->runOut();
    }
    // Charges work without failing at once (the next pass fails when it ran out).
    static void charge(int64_t units) {
        if (active_) active_->remaining_ -= units;
    }
    // Marks the active budget exhausted (a limit other than loop passes was hit).
    static void markExhausted() {
        if (active_) active_->exhausted_ = true;
    }

  private:
    [[noreturn]] void runOut();
    static WorkBudget* active_;
    WorkBudget* outer_;
    int64_t initial_;
    int64_t remaining_;
    bool exhausted_ = false;
};
// What work costs, in empty loop passes: recording a primitive in the display
// list, and a step that fails and is caught, each cost far more than a pass.
constexpr int64_t kRecordCost = 20;
constexpr int64_t kFailureCost = 50;
// The work one user action may do, in empty loop passes: about two seconds of
// drawing whatever is typed, and several times what the finest sensible dial needs.
constexpr int64_t kEventWorkBudget = 30000000;

// body(double& v): the body may change the variable; the next pass adds the
// step to the changed value, so a body can skip ahead or end its loop early.
template <class Body> int64_t forStep(double start, double end, double step, Body&& body) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || step == 0.0) return 0;
    if (start + step == start) return 0;
    int64_t passes = 0;
    double v = start;
    while (step > 0 ? v <= end : v >= end) {
        if (++passes > kLoopCap) fail(FailKind::LoopCap, "loop runs too long");
        WorkBudget::spend();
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

// A loop that would take more than the cap of passes is refused before it
// starts (StepFailure), so the family that loops is abandoned by its own rule.
inline void checkPasses(double start, double end, double step, double cap = double(kLoopCap)) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || step == 0) return;
    if ((end - start) / step > cap) fail(FailKind::LoopCap, "loop runs too long");
}

// A counted loop whose variable also lives in the dial state (as the
// declination of the curve loops does): the variable follows the loop and is
// left at the first value past the end.
template <class Body> void sweep(double& var, double start, double end, double step, Body&& body) {
    checkPasses(start, end, step);
    double last = start;
    const int64_t passes = forStep(start, end, step, [&](double& v) {
        var = v;
        body(v);
        last = v;
    });
    var = passes > 0 ? last + step : start;
}

// A counted loop refused before it starts when it would pass the cap.
template <class Body> void loop(double start, double end, double step, Body&& body) {
    checkPasses(start, end, step);
    forStep(start, end, step, std::forward<Body>(body));
}

// Refusals a drawing makes of a typed value (a family not drawn because the
// value would need too much work). Each distinct text is kept once; the event
// boundary shows them when the user action ends.
void noteRefusal(const std::string& message);
std::vector<std::string> takeRefusals();
