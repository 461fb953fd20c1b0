#include "engines/analemma/AnalemmaSeries.h"

#include <cmath>

namespace analemma {

namespace {
// Equation of centre and reduction to the equator.
constexpr double a1 = 0.006954, a2 = 0.032732, a3 = -0.00032, a4 = 0.000143, a5 = -0.000003, a6 = -0.000004;
constexpr double r1 = 0.04306, r2 = -0.00093, r3 = 0.00003;
} // namespace

SunOfDay AnalemmaSeries(double L, double eps) {
    DialState& d = dial();
    const double Lr = L * d.gPi / 180;
    const double s1 = std::sin(Lr), c1 = std::cos(Lr), s2 = std::sin(2 * Lr), c2 = std::cos(2 * Lr);
    const double C = a1 * s1 + a2 * c1 + a3 * s2 + a4 * c2 + a5 * std::sin(3 * Lr) + a6 * std::cos(3 * Lr);
    // The harmonics of the apparent longitude use shortened longitudes: part
    // of the series as it was fitted.
    const double S2 = std::sin(2 * Lr + 2 * (a1 * s1 + a2 * c1 + a3 * s2 + a4 * c2));
    const double S4 = std::sin(4 * Lr + 4 * (a1 * s1 + a2 * c1));
    const double S6 = std::sin(6 * Lr);
    d.gSin2Lambda = S2;
    const double lambda = Lr + C;
    const double sinDecl = std::sin(eps) * std::sin(lambda);
    const double decl = std::atan(sinDecl / std::sqrt(1 - sinDecl * sinDecl));
    const double R = r1 * S2 + r2 * S4 + r3 * S6;
    return {decl, R - C};
}

double setObliquity(const Variant& v) {
    DialState& d = dial();
    d.gAnaObliqDeg = 23 + 26.0 / 60 + v.obliquitySeconds / 3600;
    d.gAnaObliqRad = d.gAnaObliqDeg * d.gPi / 180;
    return d.gAnaObliqRad;
}

} // namespace analemma
