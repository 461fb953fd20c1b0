// How the vertical dial's families join their points: the middle of every
// drawn segment, taken back to its sun by an independent vector model, lies
// on the family's line as a real sun casts it (above the horizon, in front of
// the wall); and a larger gnomon draws the default gnomon's drawing scaled.
#include "engines/vertical_dial_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

using namespace vt;

namespace {

struct Panel {
    const char* name;
    double lat, decl, lon, zone, L, half; // half: the frame's half width in units of L
};

// Every line family of the first half, the analemmas of every hour and their marks.
const std::initializer_list<const char*> kFamilies = {
    "chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
    "ck_babiloniche",     "ckTemp",            "ck_Lemniscate",  "CheckL",       "ckFunction"};

struct PanelRun {
    TestProgram t;
    Panel p;
    explicit PanelRun(const Panel& panel, const char* chosen = "16") : p(panel) {
        clearFamilies(t);
        const double h = p.half * p.L;
        setWall(t, p.lat, p.decl, p.L, -h, h, h, -h);
        t.txt("txtLON").setText(num(p.lon));
        t.txt("TxtFuso").setText(num(p.zone));
        t.txt("txtLineofdeclination").setText(chosen);
        tick(t, kFamilies);
        run(t);
    }
};

// The sun, in front of the wall, whose shadow of the tip falls on (x, y).
SunPlace sunOf(const Panel& p, double x, double y) {
    return sunPlace(Plane(p.decl, 0).towardsSun(x, y, p.L), p.lat);
}

double layerDeclination(const std::string& layer) {
    static const std::map<std::string, double> curves = {
        {"23.445°", 23.445},   {"20.15°", 20.1552},   {"11.47°", 11.47464},
        {"-23.445°", -23.445}, {"-20.15°", -20.1552}, {"-11.47°", -11.47464}};
    const auto it = curves.find(layer);
    return it != curves.end() ? it->second : std::strtod(layer.c_str(), nullptr);
}

// Why the point is not on the family's line as a real sun casts it; empty
// when it is. `hour` is the line subdivision in degrees, `italicShift` the
// Italic lines' half-hour offset.
std::string offLine(const Panel& p, const std::string& fam, double x, double y, double hour, double italicShift) {
    const SunPlace s = sunOf(p, x, y);
    if (fam == "sustilare") {
        // A construction line through the foot, along the wall's normal's hour.
        const double hs = sunPlace(Plane(p.decl, 0).n, p.lat).hourAngle;
        return offMultiple(s.hourAngle - hs, 180) < 1e-6 ? "" : "off the substyle";
    }
    if (s.altitude < -1e-9) return "sun below the horizon";
    // The point of the sun (delta, H) behind the wall is that of the real sun
    // (-delta, H + 180) in front of it: a line keeps |delta| and H mod 180.
    const double d = s.declination, H = s.hourAngle;
    if (fam == "oreastro")
        return offMultiple(H, hour) < 1e-6 && std::fabs(d) < 23.445 + 1e-6 ? "" : "off the hour lines";
    if (fam == "eq") return std::fabs(d) < 0.01 ? "" : "off the equinoctial";
    if (fam == "Lemniscate" || fam == "Line?") return ""; // the horizon alone
    const double h0 = deg(std::acos(-std::tan(rad(p.lat)) * std::tan(rad(d))));
    if (fam == "Italic") return offMultiple((H - h0) / 15 - italicShift, 1) < 0.01 ? "" : "off the Italic hours";
    if (fam == "Babylonian") return offMultiple((H + h0) / 15, 1) < 0.01 ? "" : "off the Babylonian hours";
    if (fam == "Temporary") return offMultiple(6 * H / h0, 1) < 0.01 ? "" : "off the temporary hours";
    // A declination curve or the chosen line.
    return std::fabs(std::fabs(d) - std::fabs(layerDeclination(fam))) < 0.01 ? "" : "off the curve";
}

// Every segment's ends and middle checked; returns the number checked.
size_t expectMiddlesReal(const PanelRun& r) {
    const daZire& z = *r.t.zire;
    size_t n = 0;
    for (const LineRecord& rec : z.LineRecords()) {
        const std::string fam = family(z, rec);
        if (fam == "ortostilo" || fam == "Roman" || fam == "SevenSegment") continue;
        // The mean-noon line is one segment between its two ends, drawn whichever side the sun is.
        if (fam == "Line?" && rec.Color == Colore(10)) continue;
        const double x1 = rec.X1, y1 = -rec.Y1, x2 = rec.X2, y2 = -rec.Y2;
        for (auto [x, y, what] : {std::tuple{x1, y1, "end"}, std::tuple{x2, y2, "end"},
                                  std::tuple{(x1 + x2) / 2, (y1 + y2) / 2, "middle"}}) {
            const std::string why = offLine(r.p, fam, x, y, 7.5, 0.5);
            EXPECT_EQ(why, "") << r.p.name << " " << fam << " " << what << " of (" << x1 * 1000 << ", " << y1 * 1000
                               << ")-(" << x2 * 1000 << ", " << y2 * 1000 << ") mm";
            if (!why.empty()) return n;
        }
        ++n;
    }
    return n;
}

// The frame reaches the horizon line and beyond it: the night, the wall's
// back and the polar day cut the lines between steps that a small gnomon's
// join limit would bridge.
const Panel kGapPanels[] = {
    {"north wall 61.7N, 1 cm", 61.7005, 180, -63.221, -3, 0.01, 5},
    {"north wall 61.7N, 5 cm", 61.7005, 180, -63.221, -3, 0.05, 5},
    {"10W 45N, 1 cm", 45, 10, 7.5, 1, 0.01, 4},
    {"80E 52N, 1 cm", 52, -80, 0, 0, 0.01, 6},
    {"north wall 20N, 1 cm", 20, 175, 0, 0, 0.01, 4},
    {"defaults' wall, 0.2 m", 45.7438, -14.57, -7.6438, -1, 0.2, 5},
};

} // namespace

// A segment joins two consecutive steps' points: where a step places none
// (the sun down or behind the wall, no sunrise), the piece ends.
TEST(VerticalJoins, EverySegmentsMiddleIsCastByARealSun) {
    for (const Panel& p : kGapPanels) {
        PanelRun r(p);
        EXPECT_GT(expectMiddlesReal(r), 100u) << p.name;
    }
}

// The summer sun of latitude 61.7 sets and rises behind a north wall 13 mm
// apart on a 1 cm gnomon: no segment joins the two across the night.
TEST(VerticalJoins, TheSummerCurveIsNotJoinedAcrossTheNight) {
    PanelRun r(kGapPanels[0]);
    const auto curve = linesOf(*r.t.zire, "-23.445°");
    ASSERT_GT(curve.size(), 50u);
    for (const LineRecord& s : curve) EXPECT_LT(std::hypot(s.X1 - s.X2, s.Y1 - s.Y2), 0.2 * 0.01);
}

// The 0.2 m drawing scaled: every family of a gnomon L (the frame scaled with
// it) draws as many segments, covering the same length over L. A smaller
// gnomon keeps the default limits, and breaks its lines at the same gaps.
TEST(VerticalJoins, ALargerGnomonDrawsTheDefaultDrawingScaled) {
    const Panel base{"45N 10W", 45, 10, 7.5, 1, 0.2, 4};
    struct Figure {
        size_t count = 0;
        double length = 0; // over L
    };
    auto figures = [](const PanelRun& r) {
        std::map<std::string, Figure> out;
        for (const LineRecord& rec : r.t.zire->LineRecords()) {
            Figure& f = out[family(*r.t.zire, rec)];
            ++f.count;
            f.length += std::hypot(rec.X1 - rec.X2, rec.Y1 - rec.Y2) / r.p.L;
        }
        return out;
    };
    const auto want = figures(PanelRun(base));
    for (const char* fam : {"oreastro", "23.445°", "20.15°", "11.47°", "-23.445°", "-20.15°", "-11.47°", "16", "eq",
                            "sustilare", "Italic", "Babylonian", "Temporary", "Lemniscate"}) {
        ASSERT_TRUE(want.count(fam)) << fam;
        EXPECT_GT(want.at(fam).count, 10u) << fam;
    }
    for (double L : {0.05, 1.0, 2.0}) {
        Panel p = base;
        p.L = L;
        PanelRun r(p);
        if (L < 0.2) {
            expectMiddlesReal(r);
            continue;
        }
        const auto got = figures(r);
        for (const auto& [fam, f] : want) {
            const Figure g = got.count(fam) ? got.at(fam) : Figure{};
            EXPECT_EQ(g.count, f.count) << fam << " at L " << L;
            EXPECT_NEAR(g.length, f.length, 1e-9 * f.length) << fam << " at L " << L;
        }
    }
}
