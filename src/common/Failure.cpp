/*
 * Raises the program's failures and makes its checked integer conversions. A fail charges the
 * active work budget, then throws StepFailure. Budgets nest through a static pointer: each one
 * restores the outer budget when it ends and passes its exhaustion outward. Refusal messages
 * collect, each text once, until takeRefusals empties the list.
 */
#include "common/Failure.h"

#include "common/Loop.h"

#include <algorithm>
#include <limits>

void refuseInput() { throw InputRefused(); }

void fail(FailKind kind, const char* what) {
    // A failing step is caught and the drawing goes on: it costs work like any other.
    WorkBudget::charge(kFailureCost);
    throw StepFailure(kind, what);
}

double roundHalfEven(double v) {
    if (!std::isfinite(v)) fail(FailKind::Overflow, "overflow");
    return std::nearbyint(v); // default rounding mode: to nearest, ties to even
}

int16_t CInt(double v) {
    double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) fail(FailKind::Overflow, "overflow");
    return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
    double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) fail(FailKind::Overflow, "overflow");
    return static_cast<int32_t>(r);
}

int32_t IntDiv(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) fail(FailKind::DivisionByZero, "division by zero");
    // The most negative int32 divided by -1 has no int32 result, so it fails instead.
    if (x == std::numeric_limits<int32_t>::min() && y == -1) fail(FailKind::Overflow, "overflow");
    return x / y;
}

int32_t Mod(double a, double b) {
    int32_t x = CLng(a), y = CLng(b);
    if (y == 0) fail(FailKind::DivisionByZero, "division by zero");
    // A divisor of -1 always leaves 0; answering early also keeps the most negative int32 out of
    // %.
    if (y == -1) return 0;
    return x % y;
}

WorkBudget* WorkBudget::active_ = nullptr;

WorkBudget::WorkBudget(int64_t passes) : outer_(active_), initial_(passes), remaining_(passes) { active_ = this; }

WorkBudget::~WorkBudget() {
    active_ = outer_;
    // An inner budget that ran out marks its outer one, so the event boundary still learns the
    // drawing was cut short.
    if (outer_ && exhausted_) outer_->exhausted_ = true;
}

void WorkBudget::runOut() {
    exhausted_ = true;
    fail(FailKind::LoopCap, "the drawing needs more work than one action may take");
}

namespace {
std::vector<std::string>& refusals() {
    static std::vector<std::string> list;
    return list;
}
} // namespace

void noteRefusal(const std::string& message) {
    auto& list = refusals();
    if (std::find(list.begin(), list.end(), message) == list.end()) list.push_back(message);
}

std::vector<std::string> takeRefusals() {
    std::vector<std::string> out;
    // The swap leaves the list empty for the next action.
    out.swap(refusals());
    return out;
}
