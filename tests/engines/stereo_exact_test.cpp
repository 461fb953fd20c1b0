// Exact typed values on the stereographic diagram draw what the same panel
// 1e-4 degrees away draws: latitude 0 (the equator, whose only neighbour is
// to the north, the south being refused) and a wall reclined by half a turn.
// The references are the projection worked out here from 3D vectors.
#include "engines/stereo_support.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

using namespace st;

namespace {

std::unique_ptr<Diagram> draw(double lat, double D, double recl, double R, bool numerals = false) {
    auto t = std::make_unique<Diagram>();
    t->chk("ckFunction").setValue(1);
    t->chk("ckRomani").setValue(numerals ? 1 : 0);
    t->set({{"txtLAT", NumToText(lat).c_str()},
            {"txtDecl", NumToText(D).c_str()},
            {"txtReclinZ", NumToText(recl).c_str()},
            {"TxtRadius", NumToText(R).c_str()}});
    t->run();
    return t;
}

// The dots more than 1e-6 rad from the horizon.
std::vector<Pt> offHorizon(const std::vector<Pt>& dots, const Sky& sky) {
    std::vector<Pt> out;
    for (Pt p : dots)
        if (std::fabs(sky.altitude(sky.unproject(p))) > 1e-6) out.push_back(p);
    return out;
}

// The listing's numbers by label.
std::map<std::string, double> listing(const Diagram& t) {
    std::map<std::string, double> out;
    for (const std::string& s : t.texts()) {
        const size_t eq = s.find(" =  ");
        if (eq != std::string::npos) out[s.substr(0, eq)] = Val(s.substr(eq + 4));
    }
    return out;
}

// The arc of the plane's circle (not the small mark at its centre).
std::vector<Diagram::Arc> planeArcs(const Diagram& t) {
    std::vector<Diagram::Arc> out;
    for (const auto& a : t.circles(Palette16(15)))
        if (a.r != 0.002) out.push_back(a);
    return out;
}

// Hour angle of the plane's normal, west positive, from the vectors.
double normalHourAngle(const Sky& sky, const V3& n) { return std::atan2(dot(n, sky.w), dot(n, sky.q)); }

} // namespace

// On the equator the horizon test of the plane's dots cannot be evaluated at
// tan 0: the dots kept are those above the horizon, as at latitude 0.0001;
// the substyle line of an upright wall lies along the normal's hour angle of
// +-90; its angle s1 and the listed hour angles ah1 and ah2 are the limits.
TEST(StereoExact, EquatorDrawsAsItsNorthernNeighbour) {
    struct Case {
        double D, recl, R;
    } cases[] = {{-67.27, 0, 1}, {20, 30, 0.5}, {-21.713, 44.555, 1}, {0, 0, 1}, {150, 0, 1}, {-120, 20, 0.7}};
    for (const Case& c : cases) {
        const std::string what = "D " + NumToText(c.D) + " i " + NumToText(c.recl) + " R " + NumToText(c.R);
        const auto exact = draw(0, c.D, c.recl, c.R), near = draw(1e-4, c.D, c.recl, c.R);
        const Sky sky(0, c.R);
        const V3 normal = planeNormal(c.D, c.recl);

        // The plane's dots, upper and lower half, and the dotted horizon.
        for (int32_t colour : {Palette16(11), Palette16(13), Colore(14)}) {
            const auto a = exact->points(colour), b = near->points(colour);
            EXPECT_NEAR(double(a.size()), double(b.size()), 2) << what << " colour " << colour;
            // A dot on the horizon itself (where the circle's tangent is
            // upright, one sampling step from the next) is rounding's.
            EXPECT_TRUE(covered(offHorizon(a, sky), b, 1e-3)) << what << " colour " << colour;
            EXPECT_TRUE(covered(offHorizon(b, Sky(1e-4, c.R)), a, 1e-3)) << what << " colour " << colour;
            if (colour == Colore(14)) continue;
            for (Pt p : a) {
                const V3 v = sky.unproject(p);
                EXPECT_GT(sky.altitude(v), 0) << what << " at " << p.x << " " << p.y;
                EXPECT_NEAR(dot(unit(v), normal), 0, 1e-9) << what;
            }
        }

        // The substyle line through the pole along (sin s, cos s).
        const auto sub = exact->longLines(Palette16(15)), subNear = near->longLines(Palette16(15));
        ASSERT_EQ(sub.size(), 1u) << what;
        ASSERT_EQ(subNear.size(), 1u) << what;
        const double s = normalHourAngle(sky, normal);
        const double dx = sub[0].b.x - sub[0].a.x, dy = sub[0].b.y - sub[0].a.y;
        EXPECT_NEAR((dx * std::cos(s) - dy * std::sin(s)) / std::hypot(dx, dy), 0, 1e-6) << what;
        EXPECT_NEAR(sub[0].a.x * sub[0].b.y - sub[0].a.y * sub[0].b.x, 0, 1e-6) << what;

        // The arc of the plane's circle.
        const auto arc = planeArcs(*exact), arcNear = planeArcs(*near);
        ASSERT_EQ(arc.size(), 1u) << what;
        ASSERT_EQ(arcNear.size(), 1u) << what;
        EXPECT_NEAR(arc[0].x, arcNear[0].x, 1e-4) << what;
        EXPECT_NEAR(arc[0].y, arcNear[0].y, 1e-4) << what;
        EXPECT_NEAR(arc[0].r, arcNear[0].r, 1e-4) << what;
        EXPECT_NEAR(std::remainder(arc[0].start - arcNear[0].start, 2 * kPi), 0, 1e-4) << what;
        EXPECT_NEAR(std::remainder(arc[0].end - arcNear[0].end, 2 * kPi), 0, 1e-4) << what;
        // Its middle is a direction of the plane above the horizon.
        double sweep = arc[0].end - arc[0].start;
        if (sweep < 0) sweep += 2 * kPi;
        const double mid = arc[0].start + sweep / 2;
        const V3 m = sky.unproject({arc[0].x + arc[0].r * std::cos(mid), arc[0].y + arc[0].r * std::sin(mid)});
        EXPECT_GT(sky.altitude(m), 0.1) << what;
        EXPECT_NEAR(dot(unit(m), normal), 0, 1e-6) << what;

        // The listing's angles (the horizon's centre and radius, infinite
        // here, have no finite value to match).
        auto l = listing(*exact), ln = listing(*near);
        for (const char* key : {"s, substyle hour angle", "s1, substyle angle", "ro, rotation", "Longitude", "ah1",
                                "ah2", "xc", "yc", "x1", "y1", "x2", "y2", "pk", "pz", "y0d"}) {
            ASSERT_TRUE(l.count(key)) << what << " " << key;
            EXPECT_NEAR(l[key], ln[key], 1e-3) << what << " " << key;
        }
        EXPECT_NEAR(l["s, substyle hour angle"], deg(s), 1e-3) << what;
    }
}

// A wall facing due east or west is the meridian's plane: reclined by half a
// turn (typed +-180 or 540) it is the upright wall facing the other way and
// draws its one line from the north to the south point of the horizon, the
// ends the neighbours' nearly straight arc runs between.
TEST(StereoExact, EastWestWallReclinedByAHalfTurnIsTheUprightWall) {
    const Sky sky(40, 1);
    const Pt north = sky.project(kNorth), south = sky.project(kSouth);
    for (double D : {90.0, -90.0})
        for (double recl : {180.0, -180.0, 540.0}) {
            const std::string what = "D " + NumToText(D) + " i " + NumToText(recl);
            const auto t = draw(40, D, recl, 1), upright = draw(40, -D, 0, 1);
            const auto wall = t->longLines(Palette16(12));
            ASSERT_EQ(wall.size(), 1u) << what;
            EXPECT_EQ(wall[0].a.x, 0) << what;
            EXPECT_EQ(wall[0].b.x, 0) << what;
            EXPECT_NEAR(wall[0].a.y, north.y, 1e-9) << what;
            EXPECT_NEAR(wall[0].b.y, south.y, 1e-9) << what;
            EXPECT_TRUE(planeArcs(*t).empty()) << what;
            // Everything else as the upright wall draws it, but the mark of
            // the plane's circle's centre, which is at infinity: rounding
            // puts it some 1e9 m away on either side.
            auto drawn = [](const Diagram& d) {
                auto seq = d.sequence();
                std::erase_if(seq, [](const Diagram::Prim& p) { return p.kind == 'C' && p.r == 0.002; });
                return seq;
            };
            const auto a = drawn(*t), b = drawn(*upright);
            ASSERT_EQ(a.size(), b.size()) << what;
            for (size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(a[k].kind, b[k].kind) << what << " " << k;
                EXPECT_EQ(a[k].colour, b[k].colour) << what << " " << k;
                EXPECT_NEAR(a[k].a.x, b[k].a.x, 1e-6) << what << " " << k;
                EXPECT_NEAR(a[k].a.y, b[k].a.y, 1e-6) << what << " " << k;
                EXPECT_NEAR(a[k].b.x, b[k].b.x, 1e-6) << what << " " << k;
                EXPECT_NEAR(a[k].b.y, b[k].b.y, 1e-6) << what << " " << k;
            }
            EXPECT_EQ(t->texts(), upright->texts()) << what;
        }
    // The neighbour's arc, part of a circle of about 900 km, runs between the
    // same two points.
    for (double recl : {179.9999, -179.9999}) {
        const auto n = draw(40, 90, recl, 1);
        const auto arc = planeArcs(*n);
        ASSERT_EQ(arc.size(), 1u);
        const double ys[] = {arc[0].y + arc[0].r * std::sin(arc[0].start), arc[0].y + arc[0].r * std::sin(arc[0].end)};
        EXPECT_NEAR(std::min(ys[0], ys[1]), north.y, 2e-3) << recl;
        EXPECT_NEAR(std::max(ys[0], ys[1]), south.y, 2e-3) << recl;
    }
}

// On the equator the east or west wall's line starts at the north point,
// now the pole, and runs up through the zenith past the drawing's top, as
// latitude 0.0001 draws it; the horizon is the x axis on this road too.
TEST(StereoExact, EastWestWallOnTheEquator) {
    for (double recl : {0.0, 180.0}) {
        const auto t = draw(0, 90, recl, 1), n = draw(1e-4, 90, 0, 1);
        const auto wall = t->longLines(Palette16(12)), wallNear = n->longLines(Palette16(12));
        ASSERT_EQ(wall.size(), 1u) << recl;
        ASSERT_EQ(wallNear.size(), 1u);
        EXPECT_EQ(wall[0].a.x, 0);
        EXPECT_EQ(wall[0].b.x, 0);
        EXPECT_NEAR(wall[0].a.y, wallNear[0].a.y, 1e-5);
        EXPECT_GT(wall[0].b.y, t->zire->ShiftY());
        EXPECT_GT(wallNear[0].b.y, wall[0].b.y);
        const auto hz = t->longLines(Palette16(14));
        ASSERT_EQ(hz.size(), 1u) << recl;
        EXPECT_EQ(hz[0].a.y, 0);
        EXPECT_EQ(hz[0].b.y, 0);
        EXPECT_EQ(t->points(Colore(14)).size(), n->points(Colore(14)).size());
    }
}

// A plane facing due south has its substyle on the noon line (s = 0): the
// line crosses the whole drawing, past its top and bottom edges, as the
// planes 1e-4 degrees either side draw theirs. The view is the start-up's,
// its origin a third of the way down a drawing taller than wide.
TEST(StereoExact, SouthFacingSubstyleCrossesTheDrawing) {
    const double width = 2.1, height = 2.8, shiftX = width / 2, shiftY = height / 3.333333;
    for (double recl : {40.0, 0.0, -30.0})
        for (double D : {0.0, 1e-4, -1e-4}) {
            SCOPED_TRACE(::testing::Message() << "i " << recl << " D " << D);
            Diagram t;
            t.zire->QuadranteL(width);
            t.zire->QuadranteH(height);
            t.zire->ShiftX(shiftX);
            t.zire->ShiftY(shiftY);
            t.set({{"txtLAT", "42"}, {"txtDecl", NumToText(D).c_str()}, {"txtReclinZ", NumToText(recl).c_str()},
                   {"TxtRadius", "1"}});
            t.run();
            // The substyle: the long white line through the pole.
            std::vector<Diagram::Seg> sub;
            for (const auto& l : t.longLines(Palette16(15), 2))
                if (std::abs(l.a.x * l.b.y - l.a.y * l.b.x) < 1e-6 * std::hypot(l.a.x - l.b.x, l.a.y - l.b.y))
                    sub.push_back(l);
            ASSERT_EQ(sub.size(), 1u);
            // Where it crosses the drawing's top and bottom edges (diagram y
            // up: the top edge at shiftY, the bottom one at shiftY - height).
            const auto& l = sub[0];
            EXPECT_GE(std::max(l.a.y, l.b.y), shiftY);
            EXPECT_LE(std::min(l.a.y, l.b.y), shiftY - height);
            const double atBottom = l.a.x + (l.b.x - l.a.x) * (shiftY - height - l.a.y) / (l.b.y - l.a.y);
            EXPECT_LT(std::abs(atBottom), 1e-3);
        }
}

// The wall reclined by half a turn reaches the DXF with its meridian line.
TEST(StereoExact, EastWestWallReclinedByAHalfTurnInTheDxf) {
    ScratchDir scratch("tolv-stereo-exact-dxf");
    for (double recl : {180.0, 0.0}) {
        const double D = recl == 0 ? -90 : 90;
        const auto t = draw(40, D, recl, 1, true);
        const std::string file = (scratch.path() / ("wall" + NumToText(recl) + ".dxf")).string();
        ASSERT_EQ(t->zire->DXF_Generate(file), file);
        EXPECT_EQ(runDxfChecker(file, "40 " + NumToText(D) + " " + NumToText(recl) + " 1 wall"), "OK\n") << recl;
    }
}
// A plane facing due south or north: its horizontal line meets the horizon
// in the east and west points, whose hour angles are -90 and 90 at every
// latitude (they lie on the equator). The listing names them in the order a
// plane turned a hair west of it gives, the side the half turn's substyle
// angle is printed on.
TEST(StereoExact, MeridianPlaneListsTheEastAndWestPoints) {
    for (double lat : {40.0, 23.5, 0.0})
        for (double D : {0.0, 180.0, -180.0})
            for (double recl : {0.0, 30.0}) {
                const std::string what = "lat " + NumToText(lat) + " D " + NumToText(D) + " i " + NumToText(recl);
                auto l = listing(*draw(lat, D, recl, 1)), ln = listing(*draw(lat, D + 1e-4, recl, 1));
                ASSERT_TRUE(l.count("ah1") && l.count("ah2")) << what;
                EXPECT_NEAR(l["ah1"], ln["ah1"], 1e-3) << what;
                EXPECT_NEAR(l["ah2"], ln["ah2"], 1e-3) << what;
                // Hour angle of the horizon direction at azimuth A (from the
                // south, west positive): its components on the equator's
                // meridian point (sin lat, 0, cos lat) and on the west point.
                auto hourAngle = [&](double A) {
                    return deg(std::atan2(std::sin(rad(A)), std::cos(rad(A)) * std::sin(rad(lat))));
                };
                const double west = hourAngle(D + 90), east = hourAngle(D - 90);
                EXPECT_NEAR(std::abs(std::remainder(l["ah1"] - west, 360.0)) *
                                std::abs(std::remainder(l["ah1"] - east, 360.0)),
                            0, 1e-6)
                    << what;
                EXPECT_NEAR(std::abs(std::remainder(l["ah2"] - l["ah1"], 360.0)), 180, 1e-9) << what;
            }
}

// On the equator a plane typed level or facing due east or west holds the
// polar axis: its great circle passes through both poles and is drawn as the
// line through the pole it projects to (on the circles' layer), not as a
// circle of some 1e9 m whose side the stored pi's rounding picks. Every
// point of that line and every dot is a direction of the plane (vector
// model); a plane that is not level keeps the half line above the horizon.
// The dots, s1 and the rotation answer as latitude 0.0001 draws them, and
// the circle's radius is listed as infinite.
TEST(StereoExact, PlaneThroughThePoleOnTheEquatorIsALine) {
    struct Case {
        double D, recl, R;
    } cases[] = {{-115.1714, 90, 0.6793}, {-180, 270, 0.4582}, {-90, 128.4043, 0.303}, {90, 50, 1}};
    for (const Case& c : cases) {
        const std::string what = "D " + NumToText(c.D) + " i " + NumToText(c.recl);
        const auto exact = draw(0, c.D, c.recl, c.R), near = draw(1e-4, c.D, c.recl, c.R);
        const Sky sky(0, c.R);
        const V3 normal = planeNormal(c.D, c.recl);
        const bool level = std::fabs(std::remainder(c.recl, 180.0)) == 90;
        auto inPlane = [&](Pt p) { return std::fabs(dot(unit(sky.unproject(p)), normal)); };

        EXPECT_TRUE(planeArcs(*exact).empty()) << what;
        for (const auto& a : exact->circles(Palette16(13))) EXPECT_LT(std::hypot(a.x, a.y), 10) << what;
        size_t pieces = 0;
        for (const LineRecord& l : exact->zire->LineRecords()) {
            if (exact->zire->layerName(l.layer) != "Circle") continue;
            ++pieces;
            ASSERT_EQ(l.Color, Palette16(15)) << what;
            const Pt a{l.X1, -l.Y1}, b{l.X2, -l.Y2};
            if (!level) {
                EXPECT_NEAR(std::hypot(a.x, a.y), 0, 1e-12) << what;
            }
            for (int k = 0; k <= 100; ++k) {
                const Pt p{a.x + (b.x - a.x) * k / 100, a.y + (b.y - a.y) * k / 100};
                if (std::hypot(p.x, p.y) > 50) continue;
                EXPECT_LT(inPlane(p), 1e-9) << what << " at " << p.x << " " << p.y;
                if (!level && k > 0) {
                    EXPECT_GT(sky.altitude(sky.unproject(p)), 0) << what;
                }
            }
        }
        EXPECT_GE(pieces, 1u) << what;

        // The dots lie on the lower half of the neighbour's circle, whose
        // centre is far towards noon.
        EXPECT_TRUE(exact->points(Palette16(11)).empty()) << what;
        const auto dots = exact->points(Palette16(13)), dotsNear = near->points(Palette16(13));
        EXPECT_NEAR(double(dots.size()), double(dotsNear.size()), 2) << what;
        EXPECT_TRUE(covered(dots, dotsNear, 1e-3)) << what;
        EXPECT_TRUE(covered(dotsNear, dots, 1e-3)) << what;
        for (Pt p : dots) EXPECT_LT(inPlane(p), 1e-9) << what << " at " << p.x << " " << p.y;

        // (An east or west plane's horizontal line meets the horizon at the
        // poles, one at infinity, whose hour angle is none.)
        auto l = listing(*exact), ln = listing(*near);
        std::vector<const char*> keys{"s1, substyle angle", "ro, rotation"};
        if (level) keys.insert(keys.end(), {"x1", "x2", "ah1", "ah2"});
        for (const char* key : keys) EXPECT_NEAR(l[key], ln[key], 1e-3) << what << " " << key;
        size_t infinite = 0;
        for (const std::string& s : exact->texts())
            if (s.rfind("radius of the arc", 0) == 0 || s.rfind("pk =", 0) == 0)
                infinite += s.find("infinite") != std::string::npos;
        EXPECT_EQ(infinite, 2u) << what;
    }
}

// The arc of the plane's circle ends on the horizon (vector model): its
// angles take the true half turn. With the stored pi its ends slid along the
// circle by its radius times 8e-10, a third of a millimetre on the circle of
// a plane through the pole a hair off the equator.
TEST(StereoExact, PlaneArcEndsOnTheHorizon) {
    struct Case {
        double lat, D, recl, R;
    } cases[] = {{1e-4, -90, 128.4043, 0.303}, {1e-4, 30, 90.0001, 1}, {45, 30, 0, 1}, {12, -60, 40, 0.5}};
    for (const Case& c : cases) {
        const std::string what = "lat " + NumToText(c.lat) + " D " + NumToText(c.D) + " i " + NumToText(c.recl);
        const auto t = draw(c.lat, c.D, c.recl, c.R);
        const Sky sky(c.lat, c.R);
        const auto arc = planeArcs(*t);
        ASSERT_EQ(arc.size(), 1u) << what;
        for (double a : {arc[0].start, arc[0].end}) {
            const Pt end{arc[0].x + arc[0].r * std::cos(a), arc[0].y + arc[0].r * std::sin(a)};
            EXPECT_NEAR(sky.altitude(sky.unproject(end)), 0, 1e-9) << what;
        }
    }
}

// A plane facing due south or north, upright or turned by a half turn: its
// normal lies on the meridian, so its substyle hour angle s is 0 or +-180 and
// its substyle angle s1 0 or +-180 exactly, however near the equator (where
// the stored pi's sine of 180 degrees, divided by the sine of the latitude,
// once turned them by a visible angle); a hair off the meridian on the
// equator the normal lies on the horizon, at an hour angle of +-90. On the
// equator itself a normal at a celestial pole takes the hour angle of the
// latitudes a hair north. References: the normal's hour angle from vectors.
TEST(StereoExact, NormalOnTheMeridianNearTheEquator) {
    struct Case {
        double lat, D, recl;
    } cases[] = {{1e-4, 180, 0},    {1e-4, -180, 0}, {1e-4, 540, 0},   {1e-6, 180, 0},  {1e-4, 0, 180},
                 {1e-4, 180, 180}, {1e-4, 0, -180}, {0, 1e-4, 180},   {0, -1e-4, 180}, {0, 180.0001, 0},
                 {0, 180, 0},       {0, -180, 0},    {0, 0, 180},      {0, 180, 180},   {0, 0, 0}};
    for (const Case& c : cases) {
        const std::string what = "latitude " + NumToText(c.lat) + " D " + NumToText(c.D) + " i " + NumToText(c.recl);
        const auto t = draw(c.lat, c.D, c.recl, 1);
        // On the equator a normal at the pole takes the limit from the north:
        // on the meridian at every latitude a hair north.
        const bool atPole = c.lat == 0 && std::fmod(c.D, 180) == 0 && std::fmod(c.recl, 180) == 0;
        const double s = normalHourAngle(Sky(atPole ? 1e-4 : c.lat, 1), planeNormal(c.D, c.recl));
        auto l = listing(*t);
        // Printed to 4 decimals; the vectors' own rounding of sin 180 is a
        // few 1e-7 degrees at latitude 1e-6.
        EXPECT_NEAR(std::remainder(l["s, substyle hour angle"] - deg(s), 360), 0, 1e-5) << what;
        EXPECT_NEAR(std::remainder(l["Longitude"] - deg(s), 360), 0, 1e-5) << what;
        if (std::fmod(std::fabs(c.D), 180) == 0) {
            EXPECT_EQ(std::remainder(l["s1, substyle angle"], 180), 0) << what;
            EXPECT_EQ(l["ro, rotation"], 0) << what;
        }
        // The substyle line through the pole along (sin s, cos s).
        const auto sub = t->longLines(Palette16(15));
        ASSERT_EQ(sub.size(), 1u) << what;
        const double dx = sub[0].b.x - sub[0].a.x, dy = sub[0].b.y - sub[0].a.y;
        EXPECT_NEAR((dx * std::cos(s) - dy * std::sin(s)) / std::hypot(dx, dy), 0, 1e-7) << what;
    }
}

// A plane facing due south or north holds the east-west line: its circle
// crosses the horizon at the east and west points, whose directions (from
// the vectors) lie on both the plane and the horizon. With R 1 the dots'
// sampling from x = -1 lands on the east point itself: no dot there, in
// either half, at any latitude or tilt (rounding of the circle's centre once
// put one a hair above the horizon).
TEST(StereoExact, NoDotOnTheEastOrWestPointOfAMeridianFacingPlane) {
    const V3 east{0, -1, 0}, west{0, 1, 0};
    for (double lat : {0.0, 1e-4, 30.0})
        for (double D : {0.0, 180.0, -180.0, 540.0})
            for (double recl : {0.0, 180.0, 20.0, -35.0}) {
                const std::string what = "latitude " + NumToText(lat) + " D " + NumToText(D) + " i " + NumToText(recl);
                const auto t = draw(lat, D, recl, 1);
                const Sky sky(lat, 1);
                const V3 n = planeNormal(D, recl);
                for (const V3& v : {east, west}) {
                    ASSERT_NEAR(dot(v, n), 0, 1e-12) << what;
                    ASSERT_EQ(sky.altitude(v), 0) << what;
                    const Pt cross = sky.project(v);
                    for (int32_t colour : {Palette16(11), Palette16(13)})
                        for (Pt p : t->points(colour))
                            EXPECT_FALSE(p.x == cross.x && std::fabs(p.y - cross.y) < 1e-6)
                                << what << " colour " << colour << " dot at " << p.x << " " << p.y;
                }
            }
}

// A level plane typed facing due east or west: cos i and cos d are both
// exactly 0, so the dial's centre (where the polar axis through the style's
// tip meets the plane, from the vectors) lies on the plane's horizontal line
// and s1, its direction from the foot, is a quarter turn at every latitude.
// The rotation, s1 folded into [-90, 90], keeps that quarter turn as it is;
// on the equator both answer as latitude 0.0001 (the stored pi's cos 90 once
// left s1 a hair past the quarter turn there and the rotation at the
// opposite end of its range for a plane facing down).
TEST(StereoExact, LevelPlaneFacingEastOrWestKeepsItsQuarterTurn) {
    for (double lat : {0.0, 1e-4, 32.3286})
        for (double D : {90.0, -90.0})
            for (double recl : {90.0, -90.0, 270.0}) {
                const std::string what = "latitude " + NumToText(lat) + " D " + NumToText(D) + " i " + NumToText(recl);
                const auto t = draw(lat, D, recl, 0.7564);
                // The centre's direction, on the equator from a hair north
                // (there the polar axis lies in the plane).
                const sungeo::Plane plane(D, recl);
                const V3 pole = Sky(lat == 0 ? 1e-6 : lat, 1).p;
                const double k = -1 / dot(pole, plane.n), X = k * dot(pole, plane.x), Y = k * dot(pole, plane.y);
                auto l = listing(*t);
                EXPECT_NEAR(std::remainder(l["s1, substyle angle"] - deg(std::atan2(-X, Y)), 360), 0, 1e-4) << what;
                EXPECT_EQ(std::fabs(l["s1, substyle angle"]), 90) << what;
                EXPECT_EQ(l["ro, rotation"], l["s1, substyle angle"]) << what;
            }
}
