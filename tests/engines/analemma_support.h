#pragma once
// An almanac sun of 1950 for checking analemmas: the low-precision solar
// theory (mean longitude, equation of centre, aberration and nutation in
// longitude), written apart from the program's own series. It gives the
// apparent declination and the equation of time for a mean longitude.
#include "plot/Plot.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

namespace almanac {

constexpr double kPi = std::numbers::pi;
inline double rad(double d) {
    return d * kPi / 180;
}
inline double deg(double r) {
    return r * 180 / kPi;
}

struct Sun {
    double decl;       // degrees
    double eotMinutes; // apparent minus mean time
};

// The sun of 1950 whose mean longitude is L0 degrees.
inline Sun sunAtMeanLongitude(double L0) {
    const double base = 280.46646 + 36000.76983 * -0.5; // mean longitude at T = -0.5 (early 1950)
    double dL = std::fmod(L0 - base, 360.0);
    if (dL < 0) dL += 360;
    const double T = -0.5 + dL / 36000.76983;
    const double M = rad(357.52911 + 35999.05029 * T - 0.0001537 * T * T);
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double omega = rad(125.04 - 1934.136 * T);
    const double lambda = rad(L0 + C - 0.00569 - 0.00478 * std::sin(omega));
    const double eps0 = 23 + 26.0 / 60 + (21.448 - 46.815 * T) / 3600;
    const double eps = rad(eps0 + 0.00256 * std::cos(omega));
    const double decl = std::asin(std::sin(eps) * std::sin(lambda));
    const double alpha = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
    const double dPsi = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * rad(L0))) / 3600; // degrees
    double E = L0 - 0.0057183 - deg(alpha) + dPsi * std::cos(eps);
    E = std::remainder(E, 360.0);
    return {deg(decl), E * 4};
}

// The year's figure sampled finely.
struct Figure {
    std::vector<Sun> suns;
    Figure() {
        for (int k = 0; k < 36000; ++k) suns.push_back(sunAtMeanLongitude(k * 0.01));
    }
    // How far (declination, equation of time) lies from the figure, in units
    // of half a minute of arc and five seconds of time.
    double distance(double declDeg, double eotMinutes) const {
        double best = std::numeric_limits<double>::infinity();
        for (const Sun& s : suns) {
            const double a = (s.decl - declDeg) / (0.5 / 60), b = (s.eotMinutes - eotMinutes) / (5.0 / 60);
            best = std::min(best, a * a + b * b);
        }
        return std::sqrt(best);
    }
};

inline const Figure& figure() {
    static const Figure f;
    return f;
}

} // namespace almanac

namespace glyphrecords {

// Records of one glyph drawn directly at a point, to be found in a Run's list.
inline std::vector<LineRecord> glyphAt(void (*draw)(double, double, double, double), double x, double y) {
    daZire z;
    setPlotFactory([&]() -> daZire& { return z; });
    draw(x, y, 90, 0);
    return z.LineRecords();
}

// The glyph's segments stand, in order and colour, somewhere in the list.
inline bool contains(const std::vector<LineRecord>& all, const std::vector<LineRecord>& g, double tol) {
    for (size_t k = 0; k + g.size() <= all.size(); ++k) {
        bool ok = true;
        for (size_t j = 0; j < g.size() && ok; ++j) {
            const LineRecord &a = all[k + j], &b = g[j];
            ok = std::abs(a.X1 - b.X1) < tol && std::abs(a.Y1 - b.Y1) < tol && std::abs(a.X2 - b.X2) < tol &&
                 std::abs(a.Y2 - b.Y2) < tol && a.Color == b.Color;
        }
        if (ok) return true;
    }
    return false;
}

} // namespace glyphrecords
