// The plane dials' overlays joined point by point (almucantars, Asr, Qibla,
// sidereal hours, star lines, the conical gnomon): every drawn segment joins
// two consecutive points of one line, so its middle lies on the family's line
// as a real sun casts it, at every gnomon; and a larger gnomon draws the
// default gnomon's drawing scaled.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace planerun;

namespace {

constexpr double kEps = 23.445;

// How far the sun direction s lies from the ecliptic sun of sidereal time
// theta (degrees): tan(delta) against tan(eps) sin(alpha), alpha = theta - H.
// The opposite direction (-delta, H + 180) gives the same miss.
double eclipticMiss(const Vec& s, double lat, double theta) {
    const SunPlace sp = sunPlace(s, lat);
    return std::abs(std::tan(rad(sp.declination)) - std::tan(rad(kEps)) * std::sin(rad(theta - sp.hourAngle)));
}

// One family on one panel: how to draw it at gnomon L (the frame scaled by L),
// its layers, and how far a dial point lies from its line (0 on it) as the sun
// through the point and the tip says; a point no real sun of the line casts
// gets a large miss.
struct Family {
    std::string name;
    double lat, decl, recl; // recl 90: a horizontal plane of the flat dial type
    double frame;           // half-width of the frame, in gnomons
    std::vector<std::string> layers;
    std::function<void(VerticalRun&)> draw;
    std::function<double(const Plane&, double L, double x, double y)> miss;
    double tolerance; // largest miss of a chord's middle
};

const double kBigMiss = 1e9;

std::vector<Family> families() {
    std::vector<Family> out;
    auto sunAt = [](const Plane& pl, double L, double x, double y, double lat) {
        return sunPlace(pl.towardsSun(x, y, L), lat);
    };
    for (double recl : {0.0, 90.0}) {
        const double lat = 45, frame = recl == 0 ? 4 : 2;
        const std::string plane = recl == 0 ? " (wall)" : " (horizontal)";
        out.push_back({"almucantars" + plane, lat, 10, recl, frame, {"almucantarat"}, [](VerticalRun&) { Almucantars(); },
                       [=](const Plane& pl, double L, double x, double y) {
                           const SunPlace s = sunAt(pl, L, x, y, lat);
                           return s.altitude > 0 ? offMultiple(s.altitude, 10) : kBigMiss;
                       },
                       0.01});
        out.push_back({"Asr" + plane, lat, 10, recl, frame, {"Asr"},
                       [](VerticalRun& p) {
                           p.chk("ckAsr").setValue(1);
                           AsrLine();
                       },
                       [=](const Plane& pl, double L, double x, double y) {
                           const SunPlace s = sunAt(pl, L, x, y, lat);
                           const double noon = std::abs(std::tan(rad(lat - s.declination)));
                           return s.altitude > 0 && s.hourAngle > 0
                                      ? std::abs(s.altitude - deg(std::atan(1 / (1 + noon))))
                                      : kBigMiss;
                       },
                       0.01});
    }
    // The Qibla line of a place at latitude 45, longitude 7.5 east.
    const double bearing = sungeo::bearing(45, 7.5, 21.42527, 39.81638);
    out.push_back({"Qibla", 45, 10, 0, 4, {"Quibla"},
                   [](VerticalRun& p) {
                       p.set("txtLON", -7.5);
                       dial().gHorizonY = 0;
                       p.chk("CkQibla").setValue(1);
                       DrawQiblaLine();
                   },
                   [=](const Plane& pl, double L, double x, double y) {
                       const SunPlace s = sunAt(pl, L, x, y, 45);
                       return s.altitude > 0 ? offMultiple(s.azimuth + 180 - bearing, 180) : kBigMiss;
                   },
                   1e-6});
    // Sidereal hours every hour, and the star lines of right ascension 5h 55m 10s.
    out.push_back({"sidereal hours", 52, 10, 0, 4, {"sidereal"},
                   [](VerticalRun&) {
                       dial().gHourStep = 15;
                       DrawSiderealHours();
                   },
                   [](const Plane& pl, double L, double x, double y) {
                       // Above the horizon (the point below the foot's level),
                       // on the ecliptic sun of a whole sidereal hour.
                       if (y > 0) return kBigMiss;
                       const Vec s = pl.towardsSun(x, y, L);
                       double best = kBigMiss;
                       for (int h = 1; h <= 24; ++h) best = std::min(best, eclipticMiss(s, 52, 15.0 * h));
                       return best;
                   },
                   1e-3});
    // The star lines of two right ascensions (hours, minutes, seconds).
    for (const std::array<int, 3> hms : {std::array<int, 3>{5, 55, 10}, std::array<int, 3>{18, 36, 56}}) {
        const double ra = 15 * (hms[0] + hms[1] / 60.0 + hms[2] / 3600.0);
        for (int transit : {1, 2}) {
            const double theta = transit == 1 ? ra : ra + 180;
            out.push_back({"star line " + std::to_string(transit) + " of " + std::to_string(hms[0]) + "h", 52, 10, 0, 4,
                           {"starline" + std::to_string(transit)},
                           [=](VerticalRun& p) {
                               p.set("txtSid_h", hms[0]), p.set("txtSid_m", hms[1]), p.set("txtSid_s", hms[2]);
                               DrawStarLines();
                           },
                           [=](const Plane& pl, double L, double x, double y) {
                               return y > 0 ? kBigMiss : eclipticMiss(pl.towardsSun(x, y, L), 52, theta);
                           },
                           1e-3});
        }
    }
    // The conical gnomon: an ellipse on a wall at latitude 30 declining 20
    // degrees, a hyperbola at latitude 60. A point of its trace sees the tip
    // along a generatrix of the cone about the polar axis, at the latitude
    // from it.
    for (double lat : {30.0, 60.0}) {
        out.push_back({"conical gnomon, latitude " + std::to_string(int(lat)), lat, 20, 0, 4,
                       {"stiloconico1", "stiloconico2"}, [](VerticalRun&) { DrawConicalGnomon(); },
                       [=](const Plane& pl, double L, double x, double y) {
                           const Vec v = add(add(mul(x, pl.x), mul(y, pl.y)), mul(-L, pl.n));
                           const Vec axis{-std::cos(rad(lat)), 0, std::sin(rad(lat))};
                           return std::abs(std::abs(dot(v, axis)) / norm(v) - std::cos(rad(lat)));
                       },
                       2e-4});
    }
    return out;
}

struct Drawing {
    size_t count = 0;
    double length = 0; // covered length over L
    double worstMiss = 0;
    std::string worstAt;
};

// The family drawn at gnomon L in a frame of half-width h (metres; by
// default the family's frame scaled by L).
Drawing draw(const Family& f, double L, double h = 0) {
    VerticalRun p;
    p.place(f.lat, f.decl, L);
    if (h == 0) h = f.frame * L;
    p.frame(-h, h, h, -h);
    if (f.recl != 0) p.flat(f.recl);
    f.draw(p);
    const Plane plane(f.recl == 90 ? 0 : f.decl, f.recl);
    Drawing d;
    for (const std::string& layer : f.layers)
        for (const Seg& s : p.lines(layer)) {
            ++d.count;
            d.length += std::hypot(s.x2 - s.x1, s.y2 - s.y1) / L;
            const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
            const double m = f.miss(plane, L, mx, my);
            if (m > d.worstMiss) {
                d.worstMiss = m;
                d.worstAt = testing::PrintToString(std::vector<double>{s.x1, s.y1, s.x2, s.y2});
            }
        }
    return d;
}

// One table: every family at gnomons of 0.05, 0.2, 1 and 2 m, the frame
// scaled with the gnomon. From the default gnomon up the drawing is the
// default one scaled (the same segments, the same covered length over L);
// at every gnomon each segment's middle lies on the family's line.
TEST(OverlayJoins, EveryGnomonDrawsTheDefaultDrawingScaled) {
    for (const Family& f : families()) {
        SCOPED_TRACE(f.name);
        const Drawing base = draw(f, 0.2);
        ASSERT_GT(base.count, 20u);
        for (double L : {0.05, 0.2, 1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "L " << L);
            const Drawing d = L == 0.2 ? base : draw(f, L);
            EXPECT_LT(d.worstMiss, f.tolerance) << "segment " << d.worstAt;
            if (L < 0.2) continue;
            EXPECT_EQ(d.count, base.count);
            EXPECT_NEAR(d.length, base.length, 1e-6 * base.length);
        }
    }
}

// A small gnomon in a frame of +-5 cm, where the points either side of a
// stretch the sun leaves lie closer than the join limit: the line breaks
// there instead of a stroke across it. The star lines and the sidereal hours
// leave the wall's lit side at sunset and come back at sunrise, a few gnomons
// apart along the horizon.
TEST(OverlayJoins, NoStrokeAcrossAStretchThatPlacesNoPoint) {
    for (const Family& f : families()) {
        if (f.name.rfind("star", 0) != 0 && f.name.rfind("sidereal", 0) != 0) continue;
        SCOPED_TRACE(f.name);
        for (double L : {0.002, 0.005, 0.01}) {
            SCOPED_TRACE(testing::Message() << "L " << L);
            const Drawing d = draw(f, L, 0.05);
            EXPECT_GT(d.count, 20u);
            EXPECT_LT(d.worstMiss, f.tolerance) << "segment " << d.worstAt;
        }
    }
}

} // namespace
