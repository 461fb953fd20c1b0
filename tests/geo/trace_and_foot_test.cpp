// Whole Runs checked against independent geometry: the mirror plane's trace
// across the frame, the pieces the plane dials' families join to the
// gnomon's foot, and the style triangle's hypotenuse across the frame.
#include "SameLine.h"
#include "WholeProgram.h"
#include "common/Numbers.h"
#include "support/Reflection.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Panel = std::vector<std::pair<std::string, std::string>>;

struct Seg {
    double x1, y1, x2, y2; // dial coordinates, y up
    int32_t color;
    std::string layer;
};

struct Text {
    std::string text;
    double x, y; // dial coordinates, y up
};

struct Circle {
    double x, y, r; // dial coordinates, y up
    int32_t color;
};

struct Drawn {
    std::vector<Seg> lines;
    std::vector<Text> texts;
    std::vector<Circle> circles;
    std::vector<std::string> messages; // what the Run told the user
    std::vector<Seg> on(const std::string& layer) const {
        std::vector<Seg> out;
        for (const Seg& s : lines)
            if (s.layer == layer) out.push_back(s);
        return out;
    }
};

// One Run of the dial `menu` on the panel: boxes typed, exactly the boxes
// `ticks` ticked.
Drawn runDial(const char* menu, const Panel& boxes, const std::set<std::string>& ticks) {
    WholeProgram p;
    p.window.mnu(menu).click();
    for (const auto& [name, text] : boxes) {
        if (name.rfind("opt:", 0) == 0)
            p.window.opt(name.substr(4).c_str()).click();
        else
            p.window.txt(name.c_str()).setText(text);
    }
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr; // a tool box acts on its click: none here
            box.setValue(ticks.count(box.name()) ? 1 : 0);
            box.Click = click;
        }
    p.window.cmd("cmdRun").click();
    Drawn d;
    for (const LineRecord& r : p.zire->LineRecords())
        d.lines.push_back({r.X1, -r.Y1, r.X2, -r.Y2, r.Color, p.zire->layerName(r.layer)});
    for (const TextRecord& t : p.zire->TextRecords()) d.texts.push_back({t.Text, t.X1, -t.Y1});
    for (const ShapeRecord& r : p.zire->ShapeRecords())
        if (r.Kind == 'C') d.circles.push_back({r.X1, -r.Y1, r.X2, r.Color});
    d.messages = p.host.messages;
    return d;
}

std::string num(double v) {
    return NumToText(v);
}

struct Frame {
    double x1, x2, y1, y2; // left, right, top, bottom
};

// The part of the line a + t (b - a), t in [0, 1] (or unbounded when `line`),
// inside the frame, as [t0, t1]; false when it misses.
bool clip(const Frame& f, double ax, double ay, double dx, double dy, bool line, double& t0, double& t1) {
    t0 = line ? -INFINITY : 0, t1 = line ? INFINITY : 1;
    auto keep = [&](double d, double q) { // q + t d >= 0
        if (d == 0) return q >= 0;
        const double t = -q / d;
        if (d > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return true;
    };
    keep(dx, ax - f.x1), keep(-dx, f.x2 - ax), keep(dy, ay - f.y2), keep(-dy, f.y1 - ay);
    return t0 < t1;
}

double distanceToSegments(const std::vector<Seg>& segs, double x, double y) {
    double best = INFINITY;
    for (const Seg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
        const double t = len2 == 0 ? 0 : std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / len2, 0.0, 1.0);
        best = std::min(best, std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy));
    }
    return best;
}

// ---------------------------------------------------------------------------
// The mirror plane's trace on the dial plane.

struct MirrorCase {
    const char* what;
    double lat, lon, zone, D, Z, L, md, mi;
    Frame f;
};

Panel mirrorPanel(const MirrorCase& c) {
    return {{"txtLAT", num(c.lat)},
            {"txtLON", num(c.lon)},
            {"TxtFuso", num(c.zone)},
            {"txtDecl", num(c.D)},
            {"txtReclinZ", num(c.Z)},
            {"TxtStilo", num(c.L)},
            {"txtmirror_dec", num(c.md)},
            {"Txtinc_mirror", num(c.mi)},
            {"x1txt", num(c.f.x1)},
            {"x2txt", num(c.f.x2)},
            {"y1txt", num(c.f.y1)},
            {"y2txt", num(c.f.y2)},
            {"TxtHour", "1"},
            {"txt_Definition", "5"},
            {"opt:OptZenital", ""}};
}

// The trace in dial coordinates: a point on it and its direction (unit).
void trueTrace(const MirrorCase& c, double& px, double& py, double& ux, double& uy) {
    using namespace sungeo;
    const Plane pl(c.D, c.Z);
    const Vec m = refl::direction(c.md, c.mi);
    const Vec M = mul(c.L, pl.n);
    // The trace's direction lies in both planes; its points X satisfy
    // n . X = 0 and m . X = m . M.
    const Vec dir{pl.n[1] * m[2] - pl.n[2] * m[1], pl.n[2] * m[0] - pl.n[0] * m[2],
                  pl.n[0] * m[1] - pl.n[1] * m[0]};
    // The point of the trace nearest the foot: X = a n + b m.
    const double nm = dot(pl.n, m), k = dot(m, M);
    const double b = k / (1 - nm * nm), a = -b * nm;
    const Vec X = add(mul(a, pl.n), mul(b, m));
    px = dot(X, pl.x), py = dot(X, pl.y);
    ux = dot(dir, pl.x), uy = dot(dir, pl.y);
    const double len = std::hypot(ux, uy);
    ux /= len, uy /= len;
}

// Every point of the trace inside the frame lies on the drawn limit line,
// and every drawn piece lies on the trace.
void expectWholeTrace(const MirrorCase& c, const Drawn& d) {
    double px = 0, py = 0, ux = 0, uy = 0;
    trueTrace(c, px, py, ux, uy);
    double t0 = 0, t1 = 0;
    ASSERT_TRUE(clip(c.f, px, py, ux, uy, true, t0, t1)) << "the case's trace must cross its frame";
    const std::vector<Seg> limit = d.on("limite");
    ASSERT_FALSE(limit.empty());
    for (const Seg& s : limit)
        for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
            ASSERT_NEAR((x - px) * uy - (y - py) * ux, 0, 1e-6) << "a drawn piece off the trace";
    // Samples along the chord, a millimetre clear of its ends.
    const int n = 400;
    int missing = 0;
    double firstMissing = NAN;
    for (int k = 0; k <= n; ++k) {
        const double t = t0 + 0.001 + (t1 - t0 - 0.002) * k / n;
        if (distanceToSegments(limit, px + t * ux, py + t * uy) > 1e-6) {
            if (missing++ == 0) firstMissing = t;
        }
    }
    EXPECT_EQ(missing, 0) << "of " << n + 1 << " samples along the " << (t1 - t0) << " m chord, first at "
                          << (firstMissing - t0) << " m from its start";
}

TEST(MirrorConstruction, LimitLineCrossesTheWholeFrame) {
    const MirrorCase cases[] = {
        {"the trace beyond the frame's abscissas",
         33.3875,
         9.2548,
         -1,
         78.491,
         -48.855,
         2.466,
         -129.158,
         64.748,
         {-4.119, 8.312, 12.557, -10.359}},
        {"a steep trace on a tall frame", 45, 0, 0, 30, 0, 1, 20, 50, {-0.5, 0.5, 6, -6}},
        {"a wall facing due south", 40, 0, 0, 0, 0, 1, 30, 40, {-2.5, 2.5, 2.5, -2.5}},
        {"a hair east of south", 40, 0, 0, -0.0001, 0, 1, 30, 40, {-2.5, 2.5, 2.5, -2.5}},
        {"a hair west of south", 40, 0, 0, 0.0001, 0, 1, 30, 40, {-2.5, 2.5, 2.5, -2.5}},
        {"facing due south, an upright mirror", 40, 0, 0, 0, 0, 1, 30, 0, {-2.5, 2.5, 2.5, -2.5}},
        {"facing due south, a level mirror", 40, 0, 0, 0, 0, 0.5, 30, 89, {-2.5, 2.5, 2.5, -2.5}},
    };
    for (const MirrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = runDial("mnuMirror", mirrorPanel(c), {"ck_Triangolo"});
        expectWholeTrace(c, d);
        if (c.Z == 0) {
            // On an upright wall the construction is the trace with its two
            // bars, as on every wall beside it.
            EXPECT_EQ(d.on("ortostilo").size(), 1u);
            EXPECT_EQ(d.on("10cm").size(), 1u);
            EXPECT_EQ(d.on("mirrorordinate").size(), 0u);
        }
    }
}

// ---------------------------------------------------------------------------
// The plane dials: pieces at the gnomon's foot, the style triangle's hypotenuse.

// Every family, overlay and report of a plane dial (the chosen declination
// line draws only without numerals).
const std::set<std::string> kEveryFamily{"chkOreAstronomiche",
                                         "Ck_DayLightCurves",
                                         "ck_Equinoziale",
                                         "ck_Orizzonte",
                                         "ck_Italiche",
                                         "ck_babiloniche",
                                         "ckTemp",
                                         "ck_Sustilare",
                                         "ck_Triangolo",
                                         "ckAlt",
                                         "ckAz",
                                         "CkQibla",
                                         "ckAsr",
                                         "ckSiderali",
                                         "ckStar",
                                         "ckFunction",
                                         "CkConic"};

struct PlaneCase {
    double lat, lon, zone, D, Z, L, hourFraction;
    bool standardTime;
    Frame f;
    double starHours = 0; // the star's right ascension (the sidereal time of its transit), hours
};

Panel planePanel(const PlaneCase& c) {
    return {{"txtLAT", num(c.lat)},
            {"txtLON", num(c.lon)},
            {"TxtFuso", num(c.zone)},
            {"txtDecl", num(c.D)},
            {"txtReclinZ", num(c.Z)},
            {"TxtStilo", num(c.L)},
            {"x1txt", num(c.f.x1)},
            {"x2txt", num(c.f.x2)},
            {"y1txt", num(c.f.y1)},
            {"y2txt", num(c.f.y2)},
            {"TxtHour", num(c.hourFraction)},
            {"txt_Definition", "5"},
            {"txtAO", "30"},
            {"txtDelta", "10"},
            {"txtLineofdeclination", "16"},
            {"txtSid_h", num(c.starHours)},
            {"txtSid_m", "0"},
            {"txtSid_s", "0"},
            {"opt:OptZenital", ""}};
}

std::string describe(const char* menu, const PlaneCase& c) {
    std::string s = std::string(menu) + ": lat " + num(c.lat) + " lon " + num(c.lon) + " zone " +
                    num(c.zone) + " D " + num(c.D) + " Z " + num(c.Z) + " L " + num(c.L) + " hour fraction " +
                    num(c.hourFraction) + (c.standardTime ? " standard time" : "") + " frame " + num(c.f.x1) +
                    " " + num(c.f.x2) + " " + num(c.f.y1) + " " + num(c.f.y2) + " star at " +
                    num(c.starHours) + " h";
    return s;
}

// The panels of the sweep: a few where a family's first point lies near the
// foot, then random ones around the foot.
std::vector<std::pair<const char*, PlaneCase>> planeSweep() {
    std::vector<std::pair<const char*, PlaneCase>> out{
        {"mnuVertSph", {5.7607, 7.2552, 0, 270, 0, 0.228, 4, true, {-2.053, 1.285, 0.109, -1.892}}},
        {"mnuVertSph", {24.1488, 22.4932, 0, -120.763, 0, 0.131, 1, false, {-1.341, 1.189, 0.374, -0.528}}},
        {"mnuVertSph", {0, 0, 0, -95.882, 0, 0.1, 1, false, {-1, 1, 1, -1}}},
        {"mnuVertSph", {27.57, 0, 0, 90, 0, 0.1, 1, false, {-1, 1, 1, -1}}},
    };
    std::mt19937 rng(52);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto round4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    // The star of each, whose lines start where its sun first lights the
    // wall below the foot's level: from a generator of its own, which leaves
    // the panels' other values as they were.
    std::mt19937 stars(63);
    // Half of them with a gnomon under a centimetre, whose shadows start
    // within a family's joining distance of the foot.
    for (int k = 0; k < 60; ++k) {
        const bool flat = k % 2 == 1;
        PlaneCase c{
            round4(uni(0, 65)),
            round4(uni(-30, 30)),
            0,
            round4(uni(-180, 180)),
            flat ? round4(uni(-85, 85)) : 0,
            k % 4 < 2 ? round4(uni(0.002, 0.01)) : round4(uni(0.05, 0.3)),
            double(1 + k % 4),
            k % 3 == 0,
            {round4(uni(-2, -0.05)), round4(uni(0.05, 2)), round4(uni(0.05, 1)), round4(uni(-2, -0.05))}};
        c.starHours = round4(std::uniform_real_distribution<double>(0, 24)(stars));
        out.push_back({flat ? "mnuUni" : "mnuVertSph", c});
    }
    return out;
}

// The gnomon's foot is the shadow of a sun along the plane's normal only:
// a piece of a family ends there only when the family's line runs through
// it. Of the lines drawn, the substyle does, and the style triangle's leg.
TEST(PlaneFamilies, NoPieceJoinsTheFootUnlessItsLinePassesThrough) {
    const std::set<std::string> throughFoot{"sustilare", "ortostilo"};
    int runs = 0;
    for (const auto& [menu, c] : planeSweep()) {
        SCOPED_TRACE(describe(menu, c));
        std::set<std::string> ticks = kEveryFamily;
        if (c.standardTime) ticks.insert("ck_Etna");
        const Drawn d = runDial(menu, planePanel(c), ticks);
        ASSERT_TRUE(d.messages.empty()) << d.messages[0];
        ++runs;
        for (const Seg& s : d.lines) {
            const bool atFoot = (s.x1 == 0 && s.y1 == 0) || (s.x2 == 0 && s.y2 == 0);
            if (!atFoot || throughFoot.count(s.layer)) continue;
            // The flat dial's style triangle draws its leg on the default layer
            // in its own colour.
            if (std::string(menu) == "mnuUni" && s.layer == "Line" && s.color == Palette16(10)) continue;
            ADD_FAILURE() << "a " << std::hypot(s.x2 - s.x1, s.y2 - s.y1) * 1000 << " mm piece of " << s.layer
                          << " (colour " << s.color << ") from the foot to (" << s.x1 << ", " << s.y1
                          << ") - (" << s.x2 << ", " << s.y2 << ")";
        }
    }
    EXPECT_EQ(runs, 64);
}

// Every segment of a family joins two points of one of its lines: the suns
// whose shadows its two ends are name the same hour, altitude, declination,
// unequal hour, sidereal time or azimuth. Panels where a line whose first
// steps are unlit (or a lone point, the zenith's at 90 degrees of altitude)
// has its first point kept joined to the end of the line before.
TEST(PlaneFamilies, EverySegmentJoinsTwoPointsOfOneLine) {
    struct Case {
        const char* what;
        const char* menu;
        PlaneCase c;
        std::set<std::string> ticks;
        Panel extra;
    };
    std::set<std::string> every = kEveryFamily, everyStandard = kEveryFamily;
    everyStandard.insert("ck_Etna");
    const Case cases[] = {
        {"hour lines, an unlit start", "mnuVertSph",
         {42.5158, -25.2094, -2, 117.588, 0, 0.131, 4, false, {-0.534, 0.959, 0.354, -1.351}}, every, {}},
        {"hour lines, standard time", "mnuVertSph",
         {41.6457, 41.345, 4, 133.416, 0, 0.067, 2, true, {-0.641, 0.514, 0.142, -0.659}}, everyStandard, {}},
        {"almucantars of a level plate on the equator", "mnuUni",
         {0, -2.5161, 1, 0, 90, 0.051, 1, false, {-0.494, 0.128, 0.276, -0.470}}, {"ckAlt"},
         {{"txt_Definition", "3"}}},
        {"Italic hours of a reclined plate", "mnuUni",
         {53.5787, -3.6535, -2, -87.1604, 29.3419, 0.0206, 3, false, {-1.7774, 1.44, 0.5753, -1.4598}},
         {"ck_Italiche"}, {}},
        {"declination curves", "mnuVertSph",
         {58.3532, 18.1227, -1, -77.7921, 0, 0.014, 1, false, {-0.2029, 0.3849, 0.0559, -0.4051}},
         {"Ck_DayLightCurves"}, {}},
        {"hour lines of a plate leaning forward", "mnuUni",
         {46.3634, -11.197, 2, 160.8002, -17.2007, 0.0073, 3, true, {-0.2839, 0.4249, 0.0129, -0.3992}},
         {"chkOreAstronomiche", "ck_Etna"}, {}},
        {"Babylonian hours of a plate leaning forward", "mnuUni",
         {18.6878, -22.7471, -1, 97.3355, -8.9701, 0.023, 3, true, {-0.0529, 0.2555, 0.2431, -0.2861}},
         {"ck_babiloniche", "ck_Etna"}, {}},
        {"sidereal hours", "mnuVertSph",
         {14.9329, 24.1367, 0, 14.5514, 0, 0.082, 3, true, {-0.3949, 0.0962, 0.06, -1.6892}},
         {"ckSiderali", "ck_Etna"}, {}},
        {"star lines whose first points lie above the foot's level", "mnuVertSph",
         {23.8275, 1.1237, 0, 69.3708, 0, 0.1081, 3, false, {-0.6907, 0.6787, 0.9579, -1.2639}, 22.4121},
         {"ckStar", "ckSiderali"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.what) + ": " + describe(k.menu, k.c));
        Panel panel = planePanel(k.c);
        panel.insert(panel.end(), k.extra.begin(), k.extra.end());
        const Drawn d = runDial(k.menu, panel, k.ticks);
        ASSERT_TRUE(d.messages.empty()) << d.messages[0];
        const sameline::PlaneDial plane =
            sameline::PlaneDial::of(std::string(k.menu) == "mnuUni", k.c.lat, k.c.D, k.c.Z, false, k.c.L);
        size_t judged = 0;
        for (const Seg& s : d.lines) {
            const auto kind = sameline::kindOf(s.layer);
            if (!kind) continue;
            ++judged;
            EXPECT_TRUE(sameline::oneLine(*kind, plane, s.x1, s.y1, s.x2, s.y2))
                << "a " << std::hypot(s.x2 - s.x1, s.y2 - s.y1) * 1000 << " mm stroke of " << s.layer << " from ("
                << s.x2 << ", " << s.y2 << ") to (" << s.x1 << ", " << s.y1 << ") joins two lines";
        }
        EXPECT_GT(judged, 0u);
    }
}

// The star lines' marks stand where the sun of their moment casts the tip's
// shadow: at the star's noon on the day the sun passes it, and six hours
// before noon on the second line. Where that sun lies in the wall's plane
// (the noon sun on a wall facing due west) there is no mark.
TEST(PlaneFamilies, StarMarksWhereTheirSunCastsThem) {
    struct Case {
        double lat, D, L;
        const char *h, *m, *s;
    };
    const Case cases[] = {{0, 90, 0.1, "0", "0", "0"},   {0, -90, 0.1, "0", "0", "0"},
                          {45, 0, 0.1, "0", "0", "0"},   {40, 30, 0.2, "6", "45", "9"},
                          {0, 30, 0.2, "6", "45", "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("latitude " + num(c.lat) + " D " + num(c.D) + " right ascension " + c.h + " h " + c.m + " m " +
                     c.s + " s");
        const PlaneCase pc{c.lat, 0, 0, c.D, 0, c.L, 1, false, {-3, 3, 3, -3}};
        Panel panel = planePanel(pc);
        panel.insert(panel.end(), {{"txtSid_h", c.h}, {"txtSid_m", c.m}, {"txtSid_s", c.s}});
        const Drawn d = runDial("mnuVertSph", panel, {"ckStar"});
        ASSERT_TRUE(d.messages.empty()) << d.messages[0];
        const double ra = 15 * (Val(c.h) + Val(c.m) / 60 + Val(c.s) / 3600);
        const sungeo::Plane wall(c.D, 0);
        // The mark's sun: hour angle H on the day of right ascension alpha.
        auto expectMark = [&](int32_t colour, double H, double alpha) {
            const double decl =
                sungeo::deg(std::atan(std::tan(sungeo::rad(23.445)) * std::sin(sungeo::rad(alpha))));
            const sungeo::Vec sun = sungeo::sunVector(c.lat, H, decl);
            std::vector<Circle> marks;
            for (const Circle& k : d.circles)
                if (k.color == colour) marks.push_back(k);
            // A sun in the wall's plane casts no shadow of the tip at all.
            const double front = sungeo::dot(sun, wall.n);
            if (std::fabs(front) < 1e-9) {
                EXPECT_TRUE(marks.empty()) << "a mark at (" << marks[0].x << ", " << marks[0].y
                                           << ") where the sun lies in the wall's plane";
                return;
            }
            const auto at = wall.shadow(sun, c.L);
            // A sun on the horizon (6 o'clock on the equator) casts its
            // shadow on the horizon line: above or below it as a hair north.
            double side = at[1];
            if (std::fabs(sun[2]) < 1e-9) side = wall.shadow(sungeo::sunVector(c.lat + 1e-4, H, decl), c.L)[1];
            // A shadow above the foot's level gets no mark.
            if (side > 0) {
                EXPECT_TRUE(marks.empty());
                return;
            }
            ASSERT_EQ(marks.size(), 1u);
            const double tol = 1e-6 * (1 + std::hypot(at[0], at[1]));
            EXPECT_NEAR(marks[0].x, at[0], tol);
            EXPECT_NEAR(marks[0].y, at[1], tol);
        };
        expectMark(Palette16(14), 0, ra);
        expectMark(Palette16(9), -90, ra + 180 + 90);
        // And its lines join points of one sidereal time each.
        const sameline::PlaneDial plane = sameline::PlaneDial::of(false, c.lat, c.D, 0, false, c.L);
        for (const Seg& s : d.lines) {
            if (const auto kind = sameline::kindOf(s.layer)) {
                EXPECT_TRUE(sameline::oneLine(*kind, plane, s.x1, s.y1, s.x2, s.y2)) << s.layer;
            }
        }
    }
}

// Where the polar style through the tip (0, 0, L) meets the plane: the
// centre. A horizontal plate has no declination.
bool centreOnPlane(double lat, double D, double Z, double L, double& cx, double& cy) {
    using namespace sungeo;
    const Plane plane = std::fabs(Z) == 90 ? Plane(0, 90) : Plane(D, Z);
    const Vec pole{-std::cos(rad(lat)), 0, std::sin(rad(lat))};
    if (std::fabs(dot(pole, plane.n)) < 1e-3) return false; // far off, or at infinity
    const auto C = plane.shadow(pole, L);
    cx = C[0], cy = C[1];
    return true;
}

// The hypotenuse runs from the centre to the tip laid flat; wherever the
// centre lies, the part of it inside the frame is drawn: with the tip on the
// frame, from where it enters the frame to the tip. So is the leg, from the
// tip to the foot or to where it leaves the frame. The vertical dial draws the gnomon laid flat
// on its own layer, the flat dial on the default layer in its own colour.
TEST(StyleTriangle, HypotenuseCrossingTheFrameIsDrawn) {
    std::vector<PlaneCase> cases{{10, 0, 0, 95, 0, 0.1, 1, false, {-1, 1, 1, -1}}};
    std::mt19937 rng(5104);
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto round4 = [](double v) { return std::round(v * 1e4) / 1e4; };
    for (int k = 0; k < 300; ++k)
        cases.push_back({round4(uni(0, 70)),
                         0,
                         0,
                         round4(uni(-180, 180)),
                         (k + 1) % 2 == 1 ? round4(uni(-85, 85)) : 0, // the flat dial at odd places
                         round4(uni(0.05, 0.5)),
                         1,
                         false,
                         {round4(uni(-1.5, 0.3)), round4(uni(-0.3, 1.5)), round4(uni(-0.3, 1.5)),
                          round4(uni(-1.5, 0.3))}});
    int crossing = 0, tipsInside = 0;
    for (size_t k = 0; k < cases.size(); ++k) {
        const PlaneCase& c = cases[k];
        const char* menu = k % 2 == 0 ? "mnuVertSph" : "mnuUni";
        if (!(c.f.x1 < c.f.x2 && c.f.y2 < c.f.y1)) continue;
        SCOPED_TRACE(describe(menu, c));
        double cx = 0, cy = 0;
        if (!centreOnPlane(c.lat, c.D, c.Z, c.L, cx, cy)) continue;
        const Drawn d = runDial(menu, planePanel(c), {"ck_Triangolo"});
        ASSERT_TRUE(d.messages.empty()) << d.messages[0];
        // The tip laid flat, S, is marked wherever it lies: at the gnomon's
        // length from the foot, square to the substyle (which runs to C).
        std::vector<Circle> tips;
        for (const Circle& m : d.circles)
            if (m.color == Palette16(12) && std::fabs(std::hypot(m.x, m.y) - c.L) < 1e-9 &&
                std::fabs(m.x * cx + m.y * cy) < 1e-6 * std::hypot(cx, cy))
                tips.push_back(m);
        ASSERT_EQ(tips.size(), 1u) << "the tip's mark";
        const double sx = tips[0].x, sy = tips[0].y;
        // Inside the frame by more than a micrometre.
        const Frame inner{c.f.x1 + 1e-6, c.f.x2 - 1e-6, c.f.y1 - 1e-6, c.f.y2 + 1e-6};
        // A tip beyond the frame cuts the leg and the hypotenuse there.
        if (!(inner.x1 < sx && sx < inner.x2 && inner.y2 < sy && sy < inner.y1)) continue;
        // The leg from S to the foot, or to where it leaves the frame (the
        // whole gnomon's length where the frame holds the foot).
        double t0 = 0, t1 = 0;
        clip(c.f, sx, sy, -sx, -sy, false, t0, t1);
        const double gx = sx * (1 - t1), gy = sy * (1 - t1);
        const std::vector<Seg> onLegLayer = d.on(k % 2 == 0 ? "ortostilo" : "Line");
        const bool leg = std::any_of(onLegLayer.begin(), onLegLayer.end(), [&](const Seg& s) {
            return (k % 2 == 0 || s.color == Palette16(10)) && std::hypot(s.x1 - sx, s.y1 - sy) < 1e-9 &&
                   std::hypot(s.x2 - gx, s.y2 - gy) < 1e-9;
        });
        ++tipsInside;
        EXPECT_TRUE(leg) << "no leg from the tip (" << sx << ", " << sy << ") to (" << gx << ", " << gy << "), "
                         << std::hypot(gx - sx, gy - sy) << " m of the gnomon's " << c.L;
        if (!clip(inner, cx, cy, sx - cx, sy - cy, false, t0, t1)) continue;
        ++crossing;
        clip(c.f, cx, cy, sx - cx, sy - cy, false, t0, t1);
        const double ex = cx + t0 * (sx - cx), ey = cy + t0 * (sy - cy);
        // A piece of C-S that ends at the tip and starts at the entry or
        // before it (the centre itself, over a frame whose top edge lies
        // below the foot).
        const double len = std::hypot(sx - cx, sy - cy), ux = (sx - cx) / len, uy = (sy - cy) / len;
        bool drawn = false;
        for (const Seg& s : d.lines) {
            if (s.layer != "Line" || s.color != Palette16(15) || std::fabs(s.x2 - sx) > 1e-9 ||
                std::fabs(s.y2 - sy) > 1e-9)
                continue;
            const double across = (s.x1 - cx) * uy - (s.y1 - cy) * ux,
                         along = (s.x1 - cx) * ux + (s.y1 - cy) * uy;
            const double tol = 1e-6 * (1 + len);
            if (std::fabs(across) < tol && along <= t0 * len + tol) drawn = true;
        }
        EXPECT_TRUE(drawn) << "the hypotenuse from (" << cx << ", " << cy << ") to (" << sx << ", " << sy
                           << ") enters the frame at (" << ex << ", " << ey << ")";
    }
    EXPECT_GT(crossing, 100);
    EXPECT_GT(tipsInside, 100);
}

// The numerals of the unequal hours, trimmed, with where they stand.
std::vector<std::pair<std::string, std::array<double, 2>>> numerals(const char* menu, const PlaneCase& c,
                                                                    const std::set<std::string>& ticks) {
    std::vector<std::pair<std::string, std::array<double, 2>>> out;
    for (const Text& t : runDial(menu, planePanel(c), ticks).texts) {
        std::string s = t.text;
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        if (!s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            out.push_back({s, {t.x, t.y}});
    }
    return out;
}

// Each family of hours draws its numerals from its own inputs: alone as
// among every other family (the Italic half-hour box is the Italic hours'
// own input). On the equator the Italic hour 18 and the Babylonian hour 6
// of the summer solstice are its noon, whose sun stands due north in the
// plane of a wall facing due west or east: no shadow of the tip falls on
// the wall, and the numeral a hair north stands the farther off the nearer
// the latitude is to 0 (57 km at 1e-4 degrees, half that at 2e-4).
TEST(PlaneFamilies, EachFamilysNumeralsFromItsOwnInputs) {
    struct Case {
        double D;
        const char* family;
        const char* noonNumeral;
    };
    for (const Case& k : {Case{90, "ck_Italiche", "18"}, Case{-90, "ck_babiloniche", "6"}}) {
        for (double lat : {0.0, 0.0001, 0.0002, 0.1}) {
            SCOPED_TRACE(std::string(k.family) + " on a wall of declination " + num(k.D) + " at latitude " +
                         num(lat));
            const PlaneCase c{lat, 0, 0, k.D, 0, 0.1, 1, false, {-1, 1, 1, -1}};
            const auto alone = numerals("mnuVertSph", c, {k.family});
            std::set<std::string> others = kEveryFamily;
            for (const char* own : {"ckFunction", "ck_Italiche", "ck_babiloniche", "ckTemp"})
                others.erase(own);
            others.insert(k.family);
            EXPECT_EQ(alone, numerals("mnuVertSph", c, others));
            // Where the noon numeral stands, against the sun's direction.
            // Sunset's hour angle, and the numeral's: 18 hours after sunset, 6 after sunrise.
            const double h0 =
                sungeo::deg(std::acos(-std::tan(sungeo::rad(lat)) * std::tan(sungeo::rad(23.445))));
            const double H = k.D > 0 ? h0 - 90 : 90 - h0;
            const sungeo::Vec sun = sungeo::sunVector(lat, H, 23.445);
            const sungeo::Plane wall(k.D, 0);
            int noon = 0;
            for (const auto& [text, at] : alone) {
                if (text != k.noonNumeral) continue;
                ++noon;
                ASSERT_GT(sungeo::dot(sun, wall.n), 0);
                // The stored pi turns the wall by 2e-10 radians, against the
                // 1.7e-6 the sun stands off its plane at latitude 1e-4.
                const auto shadow = wall.shadow(sun, 0.1);
                EXPECT_NEAR(at[0], shadow[0], 1e-3 * std::hypot(shadow[0], shadow[1]));
                EXPECT_NEAR(at[1], shadow[1], 1e-3 * std::hypot(shadow[0], shadow[1]));
            }
            EXPECT_EQ(noon, lat == 0 ? 0 : 1);
            if (lat == 0) {
                EXPECT_NEAR(sungeo::dot(sun, wall.n), 0, 1e-15);
            }
        }
    }
}

} // namespace
