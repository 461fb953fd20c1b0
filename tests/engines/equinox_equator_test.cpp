// The sun of declination 0 seen from the equator stands due east or due west
// all day and passes through the zenith at noon. Every point a dial draws for
// it is checked against independent vector geometry: the shadow of the tip
// on a wall, the spot a mirror throws, the shadow on a cylinder.
#include "engines/cylinder_ray_model.h"
#include "geo/WholeProgram.h"
#include "support/Reflection.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sungeo;

struct Box {
    const char* name;
    std::string text;
};

// The whole program on a panel: the dial type, its option buttons, the boxes
// typed and the boxes ticked (every other box cleared), then Run.
struct Panel {
    const char* menu;
    std::vector<const char*> options;
    std::vector<Box> boxes;
    std::vector<std::string> ticks;
};

std::unique_ptr<WholeProgram> runPanel(const Panel& panel) {
    auto p = std::make_unique<WholeProgram>();
    p->window.mnu(panel.menu).click();
    for (const char* o : panel.options) p->window.opt(o).click();
    for (const Box& b : panel.boxes) p->window.txt(b.name).setText(b.text);
    for (const auto& c : p->window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr; // the tool boxes act on their click: none now
            box.setValue(std::find(panel.ticks.begin(), panel.ticks.end(), box.name()) != panel.ticks.end() ? 1 : 0);
            box.Click = click;
        }
    p->window.cmd("cmdRun").click();
    return p;
}

struct Pt {
    double x, y; // dial coordinates, y up
};

// The ends of the Roman numerals' strokes (default layer, light grey).
std::vector<Pt> numeralStrokes(const daZire& z) {
    std::vector<Pt> out;
    for (const LineRecord& r : z.LineRecords())
        if (z.layerName(r.layer) == "Line" && r.Color == Palette16(7)) {
            out.push_back({r.X1, -r.Y1});
            out.push_back({r.X2, -r.Y2});
        }
    return out;
}

constexpr double kNumeralSize = 0.02; // metres, typed in txtNumbersize

// Where the numeral of each hour angle (degrees) should stand; `sure` is false
// for a sun within a hair of the horizon or the dial's edge, whose numeral
// the stored pi may keep or drop.
struct Anchor {
    double hourDeg;
    Pt at;
    bool sure;
};

// Every stroke lies within one numeral of an anchor, and every sure anchor
// carries strokes.
void expectNumeralsOn(const std::vector<Pt>& strokes, const std::vector<Anchor>& anchors, const std::string& what) {
    size_t sure = 0;
    for (const Anchor& a : anchors) sure += a.sure;
    ASSERT_GT(sure, 0u) << what;
    for (const Pt& s : strokes) {
        double best = INFINITY;
        for (const Anchor& a : anchors) best = std::min(best, std::hypot(s.x - a.at.x, s.y - a.at.y));
        EXPECT_LT(best, 1.05 * kNumeralSize) << what << ": a stroke at " << s.x << ", " << s.y << " off every hour";
    }
    for (const Anchor& a : anchors) {
        if (!a.sure) continue;
        size_t near = 0;
        for (const Pt& s : strokes) near += std::hypot(s.x - a.at.x, s.y - a.at.y) < 1.05 * kNumeralSize;
        EXPECT_GT(near, 0u) << what << ": no numeral at hour angle " << a.hourDeg << " (" << a.at.x << ", " << a.at.y
                            << ")";
    }
}

std::string num(double v) {
    return NumToText(v);
}

// ---------------------------------------------------------------- the wall

TEST(EquinoxOnTheEquator, WallNumeralsStandOnTheirHourLines) {
    // Latitude 0, D 30, gnomon 0.1: the sun of declination 0 shadows the
    // vertical line x = L cot D, the hour angle 15 k at y = -2 L tan(90 - 15 k).
    const double D = 30, L = 0.1;
    const auto p = runPanel({"mnuVertSph",
                             {},
                             {{"txtLAT", "0"},
                              {"txtDecl", num(D)},
                              {"TxtStilo", num(L)},
                              {"txtLON", "0"},
                              {"TxtFuso", "0"},
                              {"TxtHour", "1"},
                              {"txtNumbersize", num(kNumeralSize)},
                              {"txtLineofdeclination", "0"},
                              {"x1txt", "-1"},
                              {"x2txt", "1"},
                              {"y1txt", "1"},
                              {"y2txt", "-1"}},
                             {"chkOreAstronomiche", "ckRomani"}});
    std::vector<Anchor> anchors;
    const Plane wall(D, 0);
    for (int hd = -120; hd <= 120; hd += 15) {
        const Vec s = sunVector(0, hd, 0);
        if (dot(s, wall.n) <= 0 || s[2] < -1e-6) continue;
        const auto q = wall.shadow(s, L);
        if (!(std::fabs(q[0]) < 1 && std::fabs(q[1]) < 1)) continue;
        anchors.push_back({double(hd), {q[0], q[1]}, s[2] > 1e-6});
    }
    for (const Anchor& a : anchors) EXPECT_NEAR(a.at.x, L / std::tan(rad(D)), 1e-9);
    expectNumeralsOn(numeralStrokes(*p->zire), anchors, "vertical, D 30");
}

TEST(EquinoxOnTheEquator, WallAnalemmaMarksTheEquinox) {
    // Latitude 0, D 30, gnomon 0.05: the date mark of declination 0 runs
    // along x = L cot D (the afternoon's half; the morning sun is behind the
    // wall), and the sign of Libra stands where the sun of declination 0
    // casts its shadow 14.7 minutes after noon.
    const double D = 30, L = 0.05, size = 0.05;
    const auto p = runPanel({"mnuVertSph",
                             {},
                             {{"txtLAT", "0"},
                              {"txtDecl", num(D)},
                              {"TxtStilo", num(L)},
                              {"txtLON", "0"},
                              {"TxtFuso", "0"},
                              {"TxtHour", "1"},
                              {"txtZodiacsize", num(size)},
                              {"x1txt", "-5"},
                              {"x2txt", "5"},
                              {"y1txt", "5"},
                              {"y2txt", "-5"}},
                             {"ck_Lemniscate", "ckFunction", "ckZodiaco"}});
    const daZire& z = *p->zire;
    // The date marks share their colour with strokes of the signs: the
    // segments both of whose ends a sun of declination 0 casts.
    size_t onEquinox = 0;
    for (const LineRecord& r : z.LineRecords()) {
        if (z.layerName(r.layer) != "Line" || r.Color != Colore(14)) continue;
        const Sun a = wallInvert(0, rad(D), L, r.X1, -r.Y1), b = wallInvert(0, rad(D), L, r.X2, -r.Y2);
        if (std::fabs(deg(a.delta)) > 1e-6 || std::fabs(deg(b.delta)) > 1e-6) continue;
        ++onEquinox;
        EXPECT_NEAR(r.X1, L / std::tan(rad(D)), 1e-9);
        EXPECT_LT(-r.Y1, 0);
    }
    EXPECT_GT(onEquinox, 10u);
    const auto libra = Plane(D, 0).shadow(sunVector(0, 14.7 / 4, 0), L);
    size_t near = 0;
    for (const LineRecord& r : z.LineRecords())
        if (r.Color == Palette16(12))
            near += std::hypot(r.X1 - libra[0], -r.Y1 - libra[1]) < 1.5 * size;
    EXPECT_GT(near, 0u) << "no sign of Libra at " << libra[0] << ", " << libra[1];
}

// ---------------------------------------------------------------- the mirror

// The reflection dial of latitude 0: plane D 30 reclined 10, a mirror of
// declination 20 and inclination 30 one metre in front of it.
struct MirrorPanel {
    double D = 30, Z = 10, md = 20, mi = 30, dist = 1;
    // Where the line of the reflected ray meets the plane: the dial marks
    // that point whichever way along the line the light runs.
    std::optional<refl::Spot> spot(double hourDeg, double declDeg) const {
        const Plane pl(D, Z);
        const Vec n = refl::direction(md, mi), s = sunVector(0, hourDeg, declDeg);
        const Vec M = mul(dist, pl.n);
        const Vec ray = add(mul(2 * dot(n, s), n), mul(-1, s));
        if (dot(pl.n, ray) == 0) return std::nullopt;
        const Vec P = add(M, mul(-dot(pl.n, M) / dot(pl.n, ray), ray));
        return refl::Spot{dot(P, pl.x), dot(P, pl.y)};
    }
    Panel panel(std::vector<Box> more, std::vector<std::string> ticks) const {
        std::vector<Box> boxes{{"txtLAT", "0"},        {"txtDecl", num(D)},       {"txtReclinZ", num(Z)},
                               {"TxtStilo", num(dist)}, {"txtmirror_dec", num(md)}, {"Txtinc_mirror", num(mi)},
                               {"txtLON", "0"},        {"TxtFuso", "0"},          {"x1txt", "-4"},
                               {"x2txt", "4"},         {"y1txt", "4"},            {"y2txt", "-4"},
                               {"TxtHour", "1"},       {"txtNumbersize", num(kNumeralSize)}};
        boxes.insert(boxes.end(), more.begin(), more.end());
        return {"mnuMirror", {"OptZenital"}, boxes, ticks};
    }
};

// The number after `label` in the plot's texts (the last line that has it).
std::vector<double> numbersAfter(const daZire& z, const std::string& label) {
    std::vector<double> out;
    for (const TextRecord& t : z.TextRecords()) {
        const auto at = t.Text.find(label);
        if (at == std::string::npos) continue;
        out.clear();
        std::istringstream in(t.Text.substr(at + label.size()));
        double v;
        while (in >> v) out.push_back(v);
    }
    return out;
}

TEST(EquinoxOnTheEquator, MirrorSpotOfTheTypedSun) {
    // The spot printed by Run for the typed hour angle and declination 0 is
    // where the mirror throws that sun's light, with its angle of incidence.
    const MirrorPanel m;
    for (double ha : {-45.0, 30.0, 75.0}) {
        const auto p = runPanel(m.panel({{"txtAO", num(ha)}, {"txtDelta", "0"}}, {}));
        const auto xy = numbersAfter(*p->zire, "xg, yg");
        ASSERT_EQ(xy.size(), 2u) << ha;
        const auto want = m.spot(ha, 0);
        ASSERT_TRUE(want) << ha;
        EXPECT_NEAR(xy[0], want->x, 1e-5) << "hour angle " << ha;
        EXPECT_NEAR(xy[1], want->z, 1e-5) << "hour angle " << ha;
        const auto inc = numbersAfter(*p->zire, "Incidental angle");
        ASSERT_FALSE(inc.empty());
        const double c = dot(sunVector(0, ha, 0), refl::direction(m.md, m.mi));
        EXPECT_NEAR(inc[0], deg(std::acos(c)), 1e-4) << "hour angle " << ha;
    }
}

TEST(EquinoxOnTheEquator, MirrorStarPrintsTheSunsAzimuthAndHeight) {
    // The star tool lists the sun's azimuth (from the south, west positive)
    // and height: due west and 60 degrees up at hour angle 30 on the equator,
    // in the zenith at noon; due north at noon where the sun culminates north
    // of the zenith.
    struct Case {
        double lat, ha, delta;
    } cases[] = {{0, 30, 0}, {0, -60, 0}, {0, 0, 0}, {10, 0, 20}, {10, 0, 5}};
    for (const Case& c : cases) {
        MirrorPanel m;
        Panel panel = m.panel({{"txtAO", num(c.ha)}, {"txtDelta", num(c.delta)}}, {});
        panel.boxes[0].text = num(c.lat);
        const auto p = runPanel(panel);
        p->window.chk("ckMirror").setValue(1);
        const SunPlace sun = sunPlace(sunVector(c.lat, c.ha, c.delta), c.lat);
        const auto A = numbersAfter(*p->zire, "Sun's Azimuth"), h = numbersAfter(*p->zire, "Sun's Height");
        ASSERT_FALSE(A.empty());
        ASSERT_FALSE(h.empty());
        EXPECT_NEAR(h[0], sun.altitude, 1e-4) << c.lat << " " << c.ha << " " << c.delta;
        if (sun.altitude < 90 - 1e-6) {
            EXPECT_LT(offMultiple(A[0] - sun.azimuth, 360), 1e-4) << c.lat << " " << c.ha << " " << c.delta;
        }
    }
}

TEST(EquinoxOnTheEquator, MirrorNumeralsStandOnTheirHourLines) {
    const MirrorPanel m;
    const auto p = runPanel(m.panel({{"txtLineofdeclination", "0"}, {"TxtInizio", "6"}, {"TxtFine", "18"}}, {"ckRomani"}));
    std::vector<Anchor> anchors;
    for (int hd = -90; hd <= 90; hd += 15) {
        const auto q = m.spot(hd, 0);
        if (!q || !(std::fabs(q->x) < 4 && std::fabs(q->z) < 4)) continue;
        anchors.push_back({double(hd), {q->x, q->z}, std::fabs(q->x) < 3.99 && std::fabs(q->z) < 3.99});
    }
    expectNumeralsOn(numeralStrokes(*p->zire), anchors, "mirror");
}

// ---------------------------------------------------------------- the cylinders

TEST(EquinoxOnTheEquator, CylinderNumeralsStandOnTheirHourLines) {
    // Latitude 0, D 70, gnomon 0.2, radius 0.5, numerals on the line of
    // declination 0, on a convex column and in a concave niche.
    for (const bool convex : {true, false}) {
        const cyl::RayModel model{0, rad(70), 0.5, 0.2, convex};
        const auto p = runPanel({"mnuCCs",
                                 {convex ? "OptConvex" : "Optconcave"},
                                 {{"txtLAT", "0"},
                                  {"txtDecl", "70"},
                                  {"TxtStilo", "0.2"},
                                  {"TxtRadius", "0.5"},
                                  {"txtLON", "0"},
                                  {"TxtFuso", "0"},
                                  {"TxtHour", "1"},
                                  {"txtNumbersize", num(kNumeralSize)},
                                  {"txtLineofdeclination", "0"}},
                                 {"ckRomani"}});
        std::vector<Anchor> anchors;
        for (int hd = -120; hd <= 120; hd += 15) {
            const Vec s = model.sun(rad(hd), 0);
            if (s[2] < -1e-6) continue;
            const auto q = model.shadow(s);
            if (!q || !(q->y < 0)) continue;
            // A convex column hides what lies past the tip's horizon.
            const bool seen = !convex || std::fabs(q->x) < model.visibleLimit() - 1e-6;
            anchors.push_back({double(hd), {q->x, q->y}, seen && s[2] > 1e-6 && q->y < -1e-6});
        }
        expectNumeralsOn(numeralStrokes(*p->zire), anchors, convex ? "convex" : "concave");
    }
}

} // namespace
