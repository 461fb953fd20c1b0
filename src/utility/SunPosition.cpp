// Julian day, the sun's declination and right ascension and the equation of
// time from the classical low-precision solar series referred to 1900. UT is
// taken as dynamical time and neither nutation nor aberration is applied: the
// board is good to a few hundredths of a degree, which is what a wall needs.
#include "utility/Board.h"

#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"

#include <cmath>

namespace {
double Int(double x) { return std::floor(fin(x)); }
std::string lastTwo(const std::string& s) { return s.size() <= 2 ? s : s.substr(s.size() - 2); }
} // namespace

double frmDeclin::EqTempo(const std::string& YYYY, std::string& MM, std::string& giorno, double ora, double minuti,
                          double secondi) {
    DialState& g = mDial;
    g.gPi = 3.141592654;
    const double pi = g.gPi;

    double ut = fin(ora + minuti / 60 + secondi / 3600);
    double adjust = 0;
    if (ut > 24) ut -= 24, adjust = 1;
    else if (ut < 0) ut += 24, adjust = -1;
    // The day is not carried into the month: day 31 + 1 is "32", day 1 - 1 is "00".
    MM = lastTwo("00" + MM);
    giorno = lastTwo("00" + NumToText(Val(giorno) + adjust));

    const double D = Val(giorno) + Round(ut / 24, 5);
    const double y0 = Val(YYYY), m0 = Val(MM);
    double Y = y0, M = m0;
    if (!(m0 > 2)) Y = y0 - 1, M = m0 + 12;
    const double A = Int(Y / 100);
    double B = 2 - A + Int(A / 4);
    g.gAuxA = A;
    // Before 15 October 1582, 0 h, the Julian calendar.
    if (fin(y0 * 10000 + m0 * 100 + D) / 100 < 158210.15) B = 0;
    g.gAuxB = B;
    mJulianDay = fin(Int(365.25 * (Y + 4716)) + Int(30.6001 * (M + 1)) + B + D - 1524.5);

    const double T = (mJulianDay - 2415020) / 36525;
    g.gJulianT = T;
    const double epsDeg = fin(23.452294 - 0.0130125 * T - 0.00000164 * T * T + 0.000000503 * T * T * T);
    g.gObliquity = epsDeg * pi / 180;
    const double y = std::pow(std::tan(g.gObliquity / 2), 2);

    double L0 = fin(279.69668 + 36000.76892 * T + 0.0003025 * T * T);
    double Ma = fin(358.47583 + 35999.04975 * T - 0.000150 * T * T - 0.0000033 * T * T * T);
    const double e = fin(0.01675104 - 0.0000418 * T - 0.000000126 * T * T);
    L0 = L0 * pi / 180;
    Ma = Ma * pi / 180;

    double E = y * std::sin(2 * L0) - 2 * e * std::sin(Ma) + 4 * e * y * std::sin(Ma) * std::cos(2 * L0) -
               0.5 * y * y * std::sin(4 * L0) - 1.25 * e * e * std::sin(2 * Ma);
    E = fin(E * 180 / pi * 4);

    mEqMinutes = Sgn(E) * Int(std::fabs(E));
    mEqFraction = E - mEqMinutes;

    const double C = (1.91946 - 0.004789 * T - 0.000014 * T * T) * std::sin(Ma) +
                     (0.020094 - 0.0001 * T) * std::sin(2 * Ma) + 0.000293 * std::sin(3 * Ma);

    L0 = L0 * 180 / pi;
    const double k = Int(L0 / 360);
    g.gConstK = k;
    L0 = L0 - 360 * k;
    double theta = fin(L0 + C);

    const double q = std::sin(g.gObliquity) * std::sin(theta * pi / 180);
    g.gSunDecl = std::atan(cdiv(q, csqrt(1 - q * q)));

    theta = theta * pi / 180;
    const double ce = std::cos(g.gObliquity);
    const double kp = (ce - 1) / (ce + 1);
    const double alpha = theta + kp * std::sin(2 * theta) + (kp * kp / 2) * std::sin(4 * theta) +
                         (kp * kp * kp / 3) * std::sin(6 * theta) + (kp * kp * kp * kp / 4) * std::sin(8 * theta);
    g.gScratchAngle = fin(alpha);

    const double h = alpha * 12 / pi;
    mRightAscension = h;
    mRaHours = Int(h);
    const double minutes = (h - Int(h)) * 60;
    mRaMinutes = Int(minutes);
    mRaSeconds = (minutes - Int(minutes)) * 60;
    return E;
}
