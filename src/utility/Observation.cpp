// The observation report behind Calculate: the sun's place for the typed UT,
// the wall's declination from the angle az measured at it, noon, sunrise and
// sunset in the zone's time, and the values handed to the main panel.
#include "utility/Board.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "inputs/PanelRules.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace {
double Int(double x) { return std::floor(fin(x)); }
double frac(double x) { return x - Int(x); }

struct Hms {
    double h = 0, m = 0, s = 0;
};
Hms split(double v) {
    Hms r;
    r.h = Int(v);
    r.m = Int(frac(v) * 60);
    r.s = Int(frac(frac(v) * 60) * 60);
    return r;
}

// Arc tangent of n / d that gives +-90 degrees (0 for 0 / 0) where d is 0.
double atanOrRight(double n, double d, double pi) {
    if (d == 0) return Sgn(n) * pi / 2;
    return std::atan(cdiv(n, d));
}
} // namespace

std::string frmDeclin::EquationOfTimeFigures(double E, double eqMinutes, double eqFraction) {
    return (E < 0 ? "-" : " ") + NumToText(std::fabs(eqMinutes)) + "  " + Fixed(std::fabs(eqFraction * 60), 2) +
           "       " + Fixed(E, 4);
}

double frmDeclin::WallDeclination(double sunAzimuth, double az, double latDeg) {
    // The angle is taken off the azimuth in the north (latitude 0 included)
    // and added in the south; the wall's declination comes back into
    // (-180, 180], as Run reduces a typed one.
    return Reduce180(fin(sunAzimuth - az * (latDeg >= 0 ? 1 : -1)));
}

void frmDeclin::Declinazione() {
    DialState& g = mDial;
    Form& main = mainForm();
    const std::string S = mLineSep;
    // A failing step leaves what it would have set as it was (0 for this call's
    // own values) and the next step runs, so the report and the other transfers
    // always appear.
    auto step = [](auto&& f) { skipStep(f); };

    const std::string words[2] = {Traduci("West"), Traduci("East")};
    int direction = 0;

    double latDeg = 0, lon = 0;
    step([&] { latDeg = Val(txt("txtLAT").Text()); });
    step([&] { lon = Val(txt("txtLON").Text()); });
    g.gLatDeg = latDeg;
    g.gLonScratch = lon;
    const double sigma = latDeg == 0 ? 1 : Sgn(latDeg);

    double day = 0, month = 0, year = 0;
    step([&] { day = Val(txt("txtDay").Text()); });
    step([&] { month = Val(txt("txtMonth").Text()); });
    step([&] { year = Val(txt("txtYear").Text()); });
    std::string dateText = StrBare(day) + StrBare(month) + StrBare(year);
    main.txt("TxtDate").setText(dateText);

    // An empty or non-numeric time reads as 0 (so an empty time asks for a star's transit).
    double hh = 0, mm = 0, ss = 0;
    step([&] { hh = Val(txt("txtHH").Text()); });
    step([&] { mm = Val(txt("txtMM").Text()); });
    step([&] { ss = Val(txt("txtSS").Text()); });
    double ut = 0;
    step([&] { ut = fin(hh + mm / 60 + ss / 3600); });
    step([&] { main.txt("txtV1").setText(NumToText(Round(ut, 4))); });

    double az = 0, zone = 0;
    step([&] { az = Val(txt("txtAngle").Text()); });
    step([&] { zone = Val(txt("TxtFuso").Text()); });
    const double dst = chk("ckDst").Value() == 1 ? 1 : 0;

    double E = 0;
    step([&] {
        std::string MM = txt("txtMonth").Text();
        std::string giorno = NumToText(day);
        E = EqTempo(txt("txtYear").Text(), MM, giorno, hh, mm, ss);
    });
    const double pi = g.gPi;

    double phi = 0;
    step([&] { phi = g.gLatRad = fin(g.latitudeRad(&DialState::gLatDeg)); });
    Hms latSplit, lonSplit;
    step([&] { latSplit = split(std::fabs(latDeg)); });
    const std::string lonSign = lon < 0 ? "-" : " ";
    step([&] { lonSplit = split(std::fabs(lon)); });
    double lambdaT = 0;
    step([&] { lambdaT = fin(-(lon * 4) / 60); });

    double deltaDeg = 0;
    step([&] {
        deltaDeg = fin(g.gSunDecl * 180 / pi);
        main.txt("txtLineofdeclination").setText(StrBare(Round(deltaDeg, 3)));
        main.txt("txtDelta").setText(StrBare(Round(deltaDeg, 3)));
    });

    double T = 0;
    step([&] {
        T = fin(ut + lambdaT + E / 60);
        if (T > 24) T -= 24;
        if (T < 0) T += 24;
    });
    double Hdeg = 0, H = 0;
    step([&] {
        Hdeg = fin((T - 12) * 15);
        main.txt("txtAO").setText(StrBare(Hdeg));
        H = Hdeg * pi / 180;
    });

    const double delta = g.gSunDecl;
    double A = 0;
    step([&] { A = fin(Atan2(std::sin(H), std::sin(phi) * std::cos(H) - std::cos(phi) * ctan(delta)) * 180 / pi); });
    // Latitude 0 counts as northern, as on every dial: the azimuth from the
    // south (from the north in the southern hemisphere).
    if (latDeg >= 0) {
        if (A > 180) A -= 360;
    } else {
        A += 180;
        if (A > 180) A = 360 - A;
    }
    double hDeg = 0;
    step([&] {
        double q = std::cos(delta) * std::cos(phi) * std::cos(H) + std::sin(phi) * std::sin(delta);
        double h = std::fabs(q) >= 1 ? Sgn(q) * pi / 2 : std::atan(cdiv(q, csqrt(1 - q * q)));
        hDeg = fin(h * 180 / pi);
    });

    double D = 0;
    step([&] { D = WallDeclination(A, az, latDeg); });
    double lhM = 0, lhS = 0, lhH = 0;
    step([&] { lhH = DegToHms(std::fabs(lon), lhM, lhS); });
    if (D < 0) direction = 1;

    double N = 0, H0 = 0;
    step([&] { N = fin(12 - (lambdaT + E / 60) - zone); });
    step([&] {
        double num = -0.01454 - std::sin(phi) * std::sin(delta);
        // On the pole cos(phi) is 0, though not with the stored pi (it comes out
        // -1.8e-10 and would turn the midnight sun into a polar night): there the
        // sign of the numerator alone says whether the sun rises.
        double den = g.atPole(&DialState::gLatDeg) ? 0 : std::cos(phi) * std::cos(delta);
        if (den == 0) {
            H0 = num >= 0 ? 0 : pi;
            return;
        }
        double c = num / den;
        if (std::fabs(c) >= 1) H0 = c > 0 ? 0 : pi;
        else H0 = ArcCos(c);
    });
    const double L = H0 * 24 / pi;
    const double sunset = N + L / 2, sunrise = N - L / 2;
    Hms tS, nS, lS, riseS, setS;
    step([&] { tS = split(T); });
    step([&] { nS = split(N); });
    step([&] { lS = split(L); });
    step([&] { riseS = split(sunrise); });
    step([&] { setS = split(sunset); });

    // The mirror of a reflection dial from the board's own spot, where the
    // panel shows the mirror's distance (the diagram hides it: no mirror).
    const bool mirror = inputs::boxShown("TxtStilo");
    double r = 0, Dw = 0, s = 0, x = 0, z = 0, Dm = 0;
    // The wall's plane as Run draws it from the panel, kept to the board: the
    // plane the tools draw on is the last accepted Run's, whatever is
    // calculated here.
    if (mirror) step([&] { r = inputs::panelPlane(inputs::panelHemisphere()).reclination; });
    step([&] {
        Dw = inputs::boxValue("txtDecl");
        g.gDeclTyped = Dw;
        if (std::fabs(Dw) >= 90) {
            Dw = Dw > 0 ? 180 - Dw : -(180 + Dw);
            g.gDeclTyped = Dw;
        }
    });
    // Whether the panel shows a spot (the reflection dial's panel alone) and
    // holds one to survey, before the survey's answer replaces it.
    const bool spotShown = mirror && inputs::boxShown("Text_x") && inputs::boxShown("Text_z");
    const bool spotTyped = spotShown && inputs::spotTyped();
    // The board's own spot holds one number a box, as every number box of
    // the program: a word, "1 2" or "1e999" is said in the report by the box's
    // label in place of the mirror's line, never read as 0 or as its first
    // number; the rest of the report stands.
    std::string spotRefusal;
    if (mirror) {
        for (const auto& [box, label, value] : {std::tuple{"Textx", "Lab_x", &x}, std::tuple{"Textz", "Lab_z", &z}}) {
            const std::string& text = txt(box).Text();
            const std::optional<double> held = inputs::heldNumber(text);
            if (held) *value = *held;
            else if (spotRefusal.empty())
                spotRefusal = inputs::refusalText(lbl(label).Caption, text,
                                                  inputs::boxBrokenRule(inputs::Rule::Number, text));
        }
        step([&] { s = inputs::boxValue("TxtStilo"); });
        if (spotRefusal.empty()) step([&] {
            double beta = atanOrRight(z, s, pi);
            if (Sgn(std::sin(beta)) != Sgn(z)) beta = beta < 0 ? beta + pi : beta - pi;
            double gamma =
                atanOrRight(x, fin(std::sqrt(z * z + s * s) * std::cos(beta - r * pi / 180)), pi) * 180 / pi;
            Dm = fin((A + gamma - Dw) / 2);
        });
        step([&] { MirrorSpotGeometry(); });
    } else {
        // The survey would have left the sun's declination in degrees, as
        // handed to the panel; without a mirror the report prints that value
        // all the same, never the radians of the sun's position.
        g.gSunDecl = Round(deltaDeg, 3);
    }

    std::string out;
    step([&] {
        out += Traduci("Sun's Azimuth   ") + Fixed(A, 4) + S;
        out += Traduci("Declination of the dial: ") + Fixed(D, 4) + "    " + words[direction] + S;
        out += Traduci("Equation of time: ") + EquationOfTimeFigures(E, mEqMinutes, mEqFraction) + S + S;
        out += Traduci("Latitude:   ") + NumToText(sigma * latSplit.h) + "   " + NumToText(sigma * latSplit.m) +
               "   " + NumToText(sigma * latSplit.s) + S;
        out += Traduci("Longitude: ") + lonSign + NumToText(lonSplit.h) + "   " + NumToText(lonSplit.m) + "   " +
               NumToText(lonSplit.s) + S + S;
        out += Traduci("Longitude of the standard meridian:  ") + NumToText(zone * 15) + S;
        out += Traduci("Local longitude in h m s  ") + lonSign + NumToText(lhH) + " : " + NumToText(lhM) + " : " +
               NumToText(Int(lhS)) + S + S;
        out += Traduci("time of the dial:  ") + NumToText(tS.h) + "   " + NumToText(tS.m) + "   " +
               NumToText(tS.s) + S;
        out += Traduci("noon:  ") + NumToText(nS.h + dst) + "   " + NumToText(nS.m) + "   " + NumToText(nS.s) + S;
        out += Traduci("hour angle:   ") + Fixed(Hdeg, 4) + S + S;
        out += Traduci("Right Ascension : ") + NumToText(mRaHours) + "   " + NumToText(mRaMinutes) + "   " +
               NumToText(Int(mRaSeconds)) + S;
        out += Traduci("declination of the sun:  ") + Fixed(g.gSunDecl, 4) + S;
        out += Traduci("height of the sun: ") + Fixed(hDeg, 4) + S;
        out += Traduci("Julian Day: ") + NumToText(mJulianDay) + S + S;
        out += Traduci("Daily Arc:      ") + NumToText(lS.h) + "   " + NumToText(lS.m) + "   " + NumToText(lS.s) + S;
        if (L == 0) out += Traduci("no sunrise  ");
        else if (L == 24) out += Traduci("no sunset  ");
        else
            out += Traduci("sunrise at:   ") + NumToText(riseS.h + dst) + "  " + NumToText(riseS.m) + "  " +
                   NumToText(riseS.s) + S + Traduci("sunset at:   ") + NumToText(setS.h + dst) + "  " +
                   NumToText(setS.m) + "  " + NumToText(setS.s);
        out += "  " + S + "  " + S;
        if (!spotRefusal.empty()) out += spotRefusal + S;
        else if (mirror && z == 0) out += Traduci("declination of the mirror: ") + Fixed(Dm, 4) + S;
        // The survey answers only a spot typed in the panel's boxes.
        if (spotShown && !spotTyped) {
            const Form& panel = mainForm();
            auto caption = [&panel](const char* label) {
                return panel.has(label) ? Trim(panel.get(label).Caption) : std::string(label);
            };
            out += Traduci("No mirror survey: type a light spot in the panel's two boxes under") + " " +
                   caption("LBLMIrrorDEC") + " " + Traduci("and") + " " + caption("lblmirror") + "." + S;
        }
    });
    txt("txtResult").setText(out);

    if (ut != 0) {
        main.txt("txtSid_h").setText(StrBare(mRaHours));
        main.txt("txtSid_m").setText(StrBare(mRaMinutes));
        main.txt("txtSid_s").setText(StrBare(Int(mRaSeconds)));
        return;
    }
    // 0:00:00 UT: the transit of the star whose right ascension stands in the main panel.
    step([&] {
        const double t2000 = (mJulianDay - 2451545) / 36525;
        const double theta0 = Norm360(fin(280.46061837 + 360.98564736629 * (mJulianDay - 2451545) +
                                          0.000387933 * t2000 * t2000 - t2000 * t2000 * t2000 / 38710000));
        mRightAscension = fin((inputs::boxValue("txtSid_h") + inputs::boxValue("txtSid_m") / 60 +
                               inputs::boxValue("txtSid_s") / 3600) *
                              15);
        // The fraction of the day, reduced into [0, 1) however far east the
        // place lies (the numerator spans more than one turn).
        double m0 = (mRightAscension + lon - theta0) / 360;
        m0 -= std::floor(m0);
        if (m0 >= 1) m0 = 0; // a tiny negative fraction rounds up to 1
        const double t = m0 * 24;
        double th = Int(t);
        double tm = Round((t - th) * 60, 1);
        // Minutes that round up to 60 are the next hour's 0, and 24 h the
        // next day's 0 h: no reading of "23:60".
        if (tm >= 60) {
            tm = 0;
            th = th + 1 >= 24 ? 0 : th + 1;
        }
        main.txt("TxtDate").setText(dateText + " Transit UT " + StrBare(th) + ":" + NumToText(tm));
    });
}
