#pragma once
// Checked arithmetic. The program stops a drawing step where plain C++ would
// quietly produce inf or NaN: every such case raises StepFailure, and each
// routine decides where to catch it (skip one statement, abandon the routine,
// or let it reach the caller).
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

enum class FailKind { InvalidCall = 5, Overflow = 6, DivisionByZero = 11, TypeMismatch = 13, LoopCap = 99 };

class StepFailure : public std::runtime_error {
  public:
    StepFailure(FailKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    FailKind kind() const noexcept { return kind_; }

  private:
    FailKind kind_;
};

[[noreturn]] void fail(FailKind kind, const char* what);

// A typed value refused with its message already shown. It is not a step
// failure: no skip-one-step pattern swallows it, so it ends the whole user
// action, and the action's dispatch puts back the state it kept.
class InputRefused : public std::exception {
  public:
    const char* what() const noexcept override { return "input refused"; }
};
[[noreturn]] void refuseInput();

// A result that must be finite; anything else is an overflow.
inline double fin(double v) {
    if (!std::isfinite(v)) fail(FailKind::Overflow, "overflow");
    return v;
}
inline double cdiv(double a, double b) {
    if (b == 0.0) fail(FailKind::DivisionByZero, "division by zero");
    return fin(a / b);
}
inline double csqrt(double v) {
    if (v < 0.0) fail(FailKind::InvalidCall, "square root of a negative number");
    return std::sqrt(fin(v));
}
// Tangent of an angle; the design never reaches an exact pole because its pi is
// not the exact one, but the result is still checked.
inline double ctan(double v) { return fin(std::tan(fin(v))); }
inline double catan(double v) { return std::atan(fin(v)); }
inline double clog(double v) {
    if (v <= 0.0) fail(FailKind::InvalidCall, "logarithm of a non-positive number");
    return std::log(v);
}

// Rounds halves to even (2.5 gives 2, 3.5 gives 4), the rounding of every
// integer conversion of the dial computations.
double roundHalfEven(double v);
// 16- and 32-bit integer conversions (round halves to even, overflow fails).
int16_t CInt(double v);
int32_t CLng(double v);
// Integer division and remainder of whole numbers: each operand is first
// rounded half to even to 32 bits; the quotient is cut toward zero and the
// remainder takes the dividend's sign.
int32_t IntDiv(double a, double b);
int32_t Mod(double a, double b);

// Sign: -1, 0 or +1; -0.0 gives 0.
inline int Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// The three error patterns of the drawing routines.
// Skip one statement: run f, and on a failure leave everything as it was.
template <class F> inline bool skipStep(F&& f) {
    try {
        f();
        return true;
    } catch (const StepFailure&) {
        return false;
    }
}
// A test whose own evaluation fails lets the steps it guards run: under the
// skip-one-step rule a failing condition is passed over like any other
// statement, and the statements it guards come next.
template <class F> inline bool testHolds(F&& cond) {
    try {
        return bool(cond());
    } catch (const StepFailure&) {
        return true;
    }
}
// Abandon the routine: run the whole body; a failure ends it and the caller goes on.
template <class F> inline bool abandonOnFailure(F&& f) { return skipStep(std::forward<F>(f)); }
