// The marks of the stereographic diagram: the 24-hour ring, the daylight arcs
// every 2 degrees of declination, the user's declination, the signs of the
// solstices and equinoxes just outside the horizon, and the West/East labels.
#include "engines/stereo/Stereo.h"
#include "engines/stereo/StereoInternal.h"

#include "persist/Dictionary.h"
#include "common/Angles.h"
#include "common/Colors.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

namespace stereo {
namespace {
void step(auto&& f) { skipStep(f); }

void ReadMarksInputs() {
    DialState& d = dial();
    const double pi = d.gPi;
    step([&] { d.gObliquity = 23.439033; });
    step([&] { d.gLat = d.gLatD; });
    step([&] { d.gLatRad = d.latitudeRad(&DialState::gLat); });
    // As the driver: no longitude, zone or hour fraction.
    step([&] { d.gDecl = fin(d.gDeclSignFactor * engine::panelDeclination()); });
    step([&] { d.gDeclDeg = d.gDecl; });
    step([&] { d.gDeclRad = fin(d.gDecl * pi / 180); });
    step([&] { d.gSunDecl = panelValue("txtLineofdeclination"); });
    step([&] { d.gRadius = panelValue("TxtRadius"); });
    step([&] { d.gIncidence = fin(90 - panelValue("txtReclinZ")); });
    step([&] { d.gReclinationRad = fin(d.gIncidence * pi / 180); });
}

// Radius of the parallel of declination delta (degrees) on the diagram.
double parallelRadius(double R, double delta) {
    return fin(R * std::tan(((90 - delta) / 2) * dial().gPi / 180));
}
} // namespace
} // namespace stereo

using namespace stereo;

void StereographicMarks() {
    DialState& d = dial();
    double lat = 0;
    skipStep([&] { lat = panelValue("txtLAT"); });
    if (lat < 0) {
        host().message(Traduci("Sorry, unable to work in the Southern hemisphere "));
        refuseInput();
    }
    BusyCursor busy;
    step([&] { d.gLatD = panelValue("txtLAT"); });
    ReadMarksInputs();
    const double userDecl = d.gSunDecl;
    const double pi = d.gPi, R = d.gRadius;
    daZire& z = plot();

    double Rw = 0, Rs = 0;
    step([&] { Rw = parallelRadius(R, -kSolstice); });
    step([&] { Rs = parallelRadius(R, kSolstice); });
    const double r1 = (Rs - Rs / 20) * 9 / 10, r2 = (Rs - Rs / 5) * 9 / 10, r3 = (Rs - Rs / 10) * 9 / 10;
    const double rn = r2 * 9 / 10;

    // The hour ring.
    const int32_t ring = Palette16(5);
    step([&] { z.xCircle(0, 0, r1, ring); });
    step([&] { z.xCircle(0, 0, r2, ring); });
    step([&] { z.xLine(0, -r2, 0, -r1, ring); });
    step([&] { z.xLine(0, r2, 0, r1, ring); });
    step([&] { z.xLine(-r2, 0, -r1, 0, ring); });
    step([&] { z.xLine(r2, 0, r1, 0, ring); });
    auto ticks = [&](double every, double inner, double outer) {
        step([&] {
            loop(0, 360, every, [&](double& a) {
                d.gScratchAngle = a;
                const double t = a * pi / 180;
                step([&] {
                    z.xLine(inner * std::cos(t), inner * std::sin(t), outer * std::cos(t), outer * std::sin(t), ring);
                });
            });
        });
    };
    ticks(15, r2, r1);
    if (panelCheck("ckRomani") == 1) {
        // XII toward the horizon's centre (noon), VI of the afternoon on the
        // west side; no numeral at midnight.
        struct Run {
            double from, to, base;
        };
        for (const Run& run : {Run{0, 75, 6}, Run{90, 255, 18}, Run{285, 345, 30}}) {
            step([&] {
                loop(run.from, run.to, 15, [&](double& a) {
                    d.gScratchAngle = a;
                    const double t = a * pi / 180;
                    step([&] {
                        double x = rn * std::cos(t), y = rn * std::sin(t);
                        DrawRomanNumeral(x, y, pi / 2 - t, int(run.base - a / 15), 0);
                    });
                });
            });
        }
        ticks(15.0 / 4, r2, r3);
    }

    // Daylight arcs of the parallels, southern first, then northern.
    auto daylightArc = [&](double delta, int32_t colour, bool fullWhenCircumpolar) -> bool {
        double rho = 0, c = 0, H0 = 0;
        step([&] { rho = parallelRadius(R, delta); });
        step([&] { c = fin(-std::tan(d.gLatRad) * std::tan(delta * pi / 180)); });
        if (std::fabs(c) > 1) {
            // Never sets: the whole parallel is in daylight; never rises: none.
            if (fullWhenCircumpolar && c < -1) step([&] { z.xCircle(0, 0, rho, colour); });
            return false;
        }
        step([&] { H0 = ArcCos(c); });
        const double start = delta > 0 ? 5 * pi / 2 - H0 : pi / 2 - H0;
        step([&] { z.xCircle(0, 0, rho, colour, 1, -1, start, pi / 2 + H0); });
        return true;
    };
    bool allRise = true;
    for (double delta : {-2, -4, -6, -8, -10, -12, -14, -16, -18, -20, -22, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}) {
        d.gSunDecl = delta;
        if (!daylightArc(delta, Palette16(8), false)) {
            allRise = false;
            break;
        }
    }
    if (!allRise) return;
    if (panelCheck("ckFunction") == 1) daylightArc(userDecl, RGB(255, 127, 39), true);

    // The signs stand where each circle meets a circle just outside the
    // horizon; on the equator the horizon is the x axis and they stand the
    // margin below it, where that crossing tends from the north.
    double y = 0, Rp = 0;
    const double m = R <= 0.6 ? R / 6 : 0.1;
    if (d.gLatD == 0) y = -m;
    step([&] { Rp = fin(cdiv(R, std::sin(d.gLatRad)) + m); });
    using SignFn = void (*)(double, double, double, double);
    struct Pair {
        double r;
        SignFn west, east;
        bool labels;
    };
    for (const Pair& p : {Pair{Rw, DrawSignCapricorn, DrawSignCapricorn, false},
                          Pair{Rs, DrawSignCancer, DrawSignCancer, false},
                          Pair{R, DrawSignAries, DrawSignLibra, true}}) {
        step([&] {
            y = fin(cdiv(ctan(d.gLatRad), 2 * R) * (p.r * p.r - Rp * Rp + cdiv(R * R, ctan(d.gLatRad) * ctan(d.gLatRad))));
        });
        if (!testHolds([&] { return fin(p.r * p.r - y * y) > 0; })) continue;
        double x = 0;
        step([&] { x = csqrt(p.r * p.r - y * y); });
        step([&] { p.west(-x, y, 90, 1); });
        step([&] { p.east(x, y, 90, 1); });
        if (p.labels) {
            step([&] { z.Dati("Ouest - West", Rw, 0); });
            step([&] { z.Dati("Est - East", -Rw, 0); });
        }
    }
}
