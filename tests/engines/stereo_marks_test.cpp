// The roads through the diagram, its marks and its listing.
#include "engines/stereo_support.h"
#include "support/ScratchDir.h"

#include "persist/Dictionary.h"
#include "forms/Host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <unistd.h>

using namespace st;

namespace {
constexpr double kTol = 1e-6;
const int32_t kRing = Palette16(5), kGrey = Palette16(8), kUser = RGB(255, 127, 39);

// Glyphs drawn with a height of 0 collapse onto their centres: the centres of
// the glyphs drawn after primitive `from`, in order, one per run of equal points.
std::vector<Pt> glyphCentres(const std::vector<Diagram::Prim>& seq, size_t from, size_t to) {
    std::vector<Pt> out;
    for (size_t k = from; k < to; ++k) {
        const Pt p = seq[k].a;
        if (out.empty() || std::hypot(out.back().x - p.x, out.back().y - p.y) > 1e-9) out.push_back(p);
    }
    return out;
}
size_t findArc(const std::vector<Diagram::Prim>& seq, int32_t colour) {
    for (size_t k = 0; k < seq.size(); ++k)
        if (seq[k].kind == 'C' && seq[k].colour == colour) return k;
    return seq.size();
}
bool hasText(const Diagram& t, const std::string& s) {
    for (const auto& x : t.texts())
        if (x == s) return true;
    return false;
}
// The placement circle: the horizon's image widened by the margin; the sign
// of a circle about the pole of radius r stands where the two meet.
std::pair<Pt, Pt> crossing(double lat, double R, double r) {
    const Circle h = horizonImage(Sky(lat, R));
    const double rp = h.r + (R <= 0.6 ? R / 6 : 0.1);
    const double y = (r * r - rp * rp + h.y * h.y) / (2 * h.y);
    const double x = std::sqrt(r * r - y * y);
    return {{-x, y}, {x, y}};
}

TEST(StereoRoads, SouthernPolarEastWestAndNormal) {
    {
        Diagram t;
        t.set({{"txtLAT", "-10"}});
        t.run();
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], "Sorry, unable to work in the Southern hemisphere ");
        EXPECT_TRUE(t.zire->DrawKinds().empty());
        EXPECT_TRUE(t.zire->TextRecords().empty());
        EXPECT_EQ(t.zire->message(), "");
        EXPECT_EQ(busyDepth(), 0);
        EXPECT_EQ(dial().gPlaneDialFlag, 0);
    }
    // The winter sun never rises above 66.555 (with the stored pi).
    for (auto [lat, draws] : {std::pair{"66.555", false}, std::pair{"66.554", true}, std::pair{"90", false}}) {
        Diagram t;
        t.set({{"txtLAT", lat}, {"TxtRadius", "1"}});
        t.run();
        EXPECT_EQ(t.zire->message(), "Stereographic diagram showing the operating limits of a dial wherever oriented");
        EXPECT_EQ(t.zire->DrawKinds().empty(), !draws) << lat;
        EXPECT_EQ(dial().gPlaneDialFlag, draws ? 1 : 0) << lat;
        EXPECT_TRUE(t.host.messages.empty());
        EXPECT_EQ(busyDepth(), 0);
    }
    // A wall facing due east or west: one line from the north to the south
    // point of the horizon, no listing and no flag; the marks still come.
    for (const char* d : {"90", "-90"}) {
        Diagram t;
        t.chk("ckFunction").setValue(1);
        t.set({{"txtLAT", "45"}, {"txtDecl", d}, {"TxtRadius", "1"}});
        t.run();
        const auto walls = t.longLines(Palette16(12));
        ASSERT_EQ(walls.size(), 1u);
        const Sky sky(45, 1);
        EXPECT_NEAR(walls[0].a.y, sky.project(kNorth).y, kTol);
        EXPECT_NEAR(walls[0].b.y, sky.project(kSouth).y, kTol);
        EXPECT_EQ(walls[0].a.x, 0);
        EXPECT_TRUE(t.circles(Palette16(15)).empty()); // no arc of the plane
        EXPECT_EQ(t.texts(), (std::vector<std::string>{"Ouest - West", "Est - East"}));
        EXPECT_EQ(dial().gPlaneDialFlag, 0);
        EXPECT_EQ(t.circles(kRing).size(), 2u);
        EXPECT_EQ(busyDepth(), 0);
    }
}

TEST(StereoMarks, OrderAndCountAtLatitude45) {
    Diagram t;
    t.chk("ckFunction").setValue(1);
    t.chk("ckRomani").setValue(1);
    t.set({{"txtLAT", "45"}, {"txtDecl", "0"}, {"TxtRadius", "1"}, {"txtLineofdeclination", "10"},
           {"txtNumbersize", "0"}, {"txtZodiacsize", "0"}});
    const size_t textsBefore = 0;
    t.run();
    const auto seq = t.sequence();
    const double Rs = std::tan(st::rad((90 - 23.445) / 2));
    size_t k = 0;
    while (k < seq.size() && !(seq[k].kind == 'C' && seq[k].colour == kRing)) ++k;
    ASSERT_LT(k + 1, seq.size());
    EXPECT_NEAR(seq[k].r, 0.855 * Rs, kTol);
    EXPECT_NEAR(seq[k + 1].r, 0.72 * Rs, kTol);
    k += 2;
    // 29 hour ticks: the axis ticks, then 0, 15 ... 360 degrees.
    for (int n = 0; n < 29; ++n, ++k) {
        ASSERT_EQ(seq[k].kind, 'L');
        ASSERT_EQ(seq[k].colour, kRing);
        EXPECT_NEAR(std::hypot(seq[k].a.x, seq[k].a.y), 0.72 * Rs, kTol);
        EXPECT_NEAR(std::hypot(seq[k].b.x, seq[k].b.y), 0.855 * Rs, kTol);
    }
    // 23 numerals at 0.648 Rs every 15 degrees but midnight (270).
    size_t q = k;
    while (q < seq.size() && seq[q].colour != kRing) ++q;
    const auto numerals = glyphCentres(seq, k, q);
    ASSERT_EQ(numerals.size(), 23u);
    std::vector<double> angles;
    for (Pt p : numerals) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 0.648 * Rs, kTol);
        angles.push_back(std::round(std::fmod(st::deg(std::atan2(p.y, p.x)) + 360, 360)));
    }
    std::vector<double> want;
    for (int a = 0; a < 360; a += 15)
        if (a != 270) want.push_back(a);
    EXPECT_EQ(angles, want);
    // 97 quarter ticks, then 22 grey arcs, then the orange one.
    k = q;
    for (int n = 0; n < 97; ++n, ++k) {
        ASSERT_EQ(seq[k].colour, kRing);
        EXPECT_NEAR(std::hypot(seq[k].b.x, seq[k].b.y), 0.81 * Rs, kTol);
    }
    const Sky sky(45, 1);
    std::vector<double> greys = {-2, -4, -6, -8, -10, -12, -14, -16, -18, -20, -22,
                                 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2};
    greys.push_back(10); // the user's
    for (double delta : greys) {
        ASSERT_EQ(seq[k].kind, 'C');
        EXPECT_EQ(seq[k].colour, k == q + 97 + 22 ? kUser : kGrey);
        EXPECT_NEAR(seq[k].r, parallelImage(sky, delta).r, kTol);
        // Its ends on the horizon, its middle above it.
        double sweep = seq[k].end - seq[k].start;
        if (sweep < 0) sweep += 2 * kPi;
        EXPECT_NEAR(sweep, 2 * setHourAngle(sky, delta), 1e-6) << delta;
        const double mid = seq[k].start + sweep / 2;
        EXPECT_NEAR(std::remainder(mid - kPi / 2, 2 * kPi), 0, 1e-9);
        ++k;
    }
    EXPECT_NEAR(seq[q + 97 + 10].start, 0.415914, kTol);
    EXPECT_NEAR(seq[q + 97 + 10].end, 2.725679, kTol);
    EXPECT_NEAR(seq[q + 97 + 10].r, 1.482561, kTol);
    EXPECT_NEAR(seq[q + 97 + 11].start, 5.867271, kTol);
    EXPECT_NEAR(seq[q + 97 + 11].end, 3.557507, kTol);
    EXPECT_NEAR(seq[q + 97 + 11].r, 0.674509, kTol);
    // Six signs where the solstices and equator meet the placement circle.
    // Then the arc of the substyle hour: at D 0 it is at noon, its dot and
    // letter S at (0, R tan 60) as beside it.
    const auto signs = glyphCentres(seq, k, seq.size());
    ASSERT_EQ(signs.size(), 7u);
    EXPECT_NEAR(signs[6].x, 0, kTol);
    EXPECT_NEAR(signs[6].y, std::tan(st::rad(60)), kTol);
    const Pt anchors[] = {{-1.4342, 0.5143}, {1.4342, 0.5143}, {-0.4949, -0.4310},
                          {0.4949, -0.4310}, {-0.9892, -0.1464}, {0.9892, -0.1464}};
    const double radii[] = {1 / std::tan(st::rad((90 - 23.445) / 2)), Rs, 1};
    for (int n = 0; n < 6; ++n) {
        const auto c = crossing(45, 1, radii[n / 2]);
        const Pt want = n % 2 ? c.second : c.first;
        EXPECT_NEAR(signs[n].x, want.x, kTol) << n;
        EXPECT_NEAR(signs[n].y, want.y, kTol) << n;
        EXPECT_NEAR(signs[n].x, anchors[n].x, 1e-4) << n;
        EXPECT_NEAR(signs[n].y, anchors[n].y, 1e-4) << n;
    }
    // Two labels at the winter radius, West on +x; they close the texts.
    const auto& texts = t.zire->TextRecords();
    ASSERT_GE(texts.size(), 2u + textsBefore);
    EXPECT_EQ(t.texts()[texts.size() - 2], "Ouest - West");
    EXPECT_EQ(t.texts()[texts.size() - 1], "Est - East");
    EXPECT_GT(texts[texts.size() - 2].X1, texts[texts.size() - 1].X1);
}

TEST(StereoMarks, ANeverSettingUserParallelIsAFullCircleAndTheMarksGoOn) {
    Diagram t;
    t.chk("ckFunction").setValue(1);
    t.set({{"txtLAT", "60"}, {"txtDecl", "0"}, {"TxtRadius", "1"}, {"txtLineofdeclination", "40"},
           {"txtZodiacsize", "0"}});
    t.run();
    const auto seq = t.sequence();
    const auto user = t.circles(kUser);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_NEAR(user[0].r, 0.466308, kTol);
    EXPECT_EQ(user[0].end, 0); // full circle
    EXPECT_EQ(user[0].fill, -1);
    const auto signs = glyphCentres(seq, findArc(seq, kUser) + 1, seq.size());
    const Pt want[] = {{-1.2024, 0.9358}, {1.2024, 0.9358}, {-0.9780, -0.2087}, {0.9780, -0.2087}};
    ASSERT_EQ(signs.size(), 5u); // no Cancer at 60; the substyle's letter S at noon last
    EXPECT_NEAR(signs[4].x, 0, kTol);
    EXPECT_NEAR(signs[4].y, std::tan(st::rad(60)), kTol);
    for (int n = 0; n < 4; ++n) {
        EXPECT_NEAR(signs[n].x, want[n].x, 1e-4);
        EXPECT_NEAR(signs[n].y, want[n].y, 1e-4);
    }
    EXPECT_TRUE(hasText(t, "Ouest - West"));
    EXPECT_TRUE(hasText(t, "Est - East"));
    // A parallel that never rises draws nothing, and the signs still come;
    // 90 - latitude exactly counts as never setting.
    for (auto [decl, full] : {std::pair{"-40", false}, std::pair{"30", true}}) {
        Diagram u;
        u.chk("ckFunction").setValue(1);
        u.set({{"txtLAT", "60"}, {"txtDecl", "0"}, {"TxtRadius", "1"}, {"txtLineofdeclination", decl}});
        u.run();
        EXPECT_EQ(u.circles(kUser).size(), full ? 1u : 0u) << decl;
        EXPECT_TRUE(hasText(u, "Est - East")) << decl;
    }
}

// The sign glyphs (drawn 0 tall, so each collapses onto its centre) that
// follow the last grey arc, without the letter S of the substyle and its arc.
std::vector<Pt> signCentres(const Diagram& t) {
    const auto seq = t.sequence();
    size_t from = seq.size();
    while (from > 0 && !(seq[from - 1].kind == 'C' && (seq[from - 1].colour == kGrey || seq[from - 1].colour == kUser)))
        --from;
    size_t to = from;
    while (to < seq.size() && !(seq[to].kind == 'P' && seq[to].colour == kGrey)) ++to;
    auto out = glyphCentres(seq, from, to);
    if (!out.empty()) out.pop_back(); // the letter S
    return out;
}

// On the equator the horizon is the x axis: the plane's circle keeps the
// dots above it, and the signs stand the margin below it, as at latitude
// 0.0001 (the south is refused, so the north is the only neighbour).
TEST(StereoMarks, Latitude0) {
    auto draw = [](const char* lat, const char* R) {
        auto t = std::make_unique<Diagram>();
        t->chk("ckFunction").setValue(1);
        t->set({{"txtLAT", lat}, {"txtDecl", "20"}, {"TxtRadius", R}, {"txtZodiacsize", "0"},
                {"txtLineofdeclination", "-30"}});
        dial().gArcSweep = 7;
        t->run();
        return t;
    };
    const auto t = draw("0", "1"), n = draw("0.0001", "1");
    const Sky sky(0, 1);
    const V3 normal = planeNormal(20, 0);
    for (int colour : {11, 13}) {
        const auto dots = t->points(Palette16(colour)), near = n->points(Palette16(colour));
        EXPECT_NEAR(double(dots.size()), double(near.size()), 2) << colour;
        for (Pt p : dots) {
            const V3 v = sky.unproject(p);
            EXPECT_GT(sky.altitude(v), 0) << colour << " " << p.x << " " << p.y;
            EXPECT_NEAR(dot(unit(v), normal), 0, 1e-9);
        }
    }
    // A vertical wall facing 20 west on the equator: its lower half lies
    // below the horizon.
    EXPECT_TRUE(t->points(Palette16(13)).empty());
    EXPECT_GT(t->points(Palette16(11)).size(), 1000u);
    // The horizon is the x axis, the limit of the neighbour's circle, and its
    // dotted part nearest the pole lies on it.
    const auto hz = t->longLines(Palette16(14));
    ASSERT_EQ(hz.size(), 1u);
    EXPECT_EQ(hz[0].a.y, 0);
    EXPECT_EQ(hz[0].b.y, 0);
    EXPECT_EQ(hz[0].a.x, -t->zire->ShiftX());
    EXPECT_EQ(hz[0].b.x, t->zire->ShiftX());
    EXPECT_TRUE(t->circles(Palette16(14)).empty());
    // (The signs below, drawn 0 tall, are points of that colour too.)
    auto horizonDots = [](const Diagram& d) {
        auto dots = d.points(Colore(14));
        std::erase_if(dots, [](Pt p) { return std::fabs(p.y) > 0.01; });
        return dots;
    };
    const auto axisDots = horizonDots(*t), nearDots = horizonDots(*n);
    EXPECT_GT(axisDots.size(), 1000u);
    EXPECT_EQ(axisDots.size(), nearDots.size());
    for (size_t k = 0; k < std::min(axisDots.size(), nearDots.size()); ++k) {
        EXPECT_EQ(axisDots[k].y, 0);
        EXPECT_EQ(axisDots[k].x, nearDots[k].x);
        EXPECT_NEAR(nearDots[k].y, 0, 1e-5);
    }
    // The horizon is a line here: its radius is infinite, whatever was left before.
    EXPECT_TRUE(hasText(*t, "radius of the horizon =  infinite"));
    EXPECT_NEAR(t->circles(kUser)[0].r, std::tan(st::rad(60)), kTol);

    // Signs the margin below the axis (0.1 for R 1, R/6 up to 0.6), where the
    // neighbour's crossings are, and the labels whenever the equator pair is
    // drawn. At R 0.1 every pair fits.
    for (const char* R : {"1", "0.5", "0.1"}) {
        const auto e = draw("0", R), ne = draw("0.0001", R);
        const double r0 = Val(R), m = r0 <= 0.6 ? r0 / 6 : 0.1;
        const auto signs = signCentres(*e), nearSigns = signCentres(*ne);
        ASSERT_EQ(signs.size(), 6u) << R;
        ASSERT_EQ(nearSigns.size(), 6u) << R;
        const double radii[] = {std::tan(st::rad((90 + 23.445) / 2)), std::tan(st::rad((90 - 23.445) / 2)), 1};
        for (int k = 0; k < 6; ++k) {
            const double r = r0 * radii[k / 2];
            EXPECT_NEAR(signs[k].y, -m, 1e-12) << R;
            EXPECT_NEAR(std::fabs(signs[k].x), std::sqrt(r * r - m * m), kTol) << R;
            EXPECT_NEAR(signs[k].x, nearSigns[k].x, 1e-5) << R;
            EXPECT_NEAR(signs[k].y, nearSigns[k].y, 1e-5) << R;
        }
        EXPECT_TRUE(hasText(*e, "Ouest - West")) << R;
        EXPECT_TRUE(hasText(*e, "Est - East")) << R;
    }
}

TEST(StereoMarks, HugeRadiusSkipsTheDottedHorizonAndDrawsTheRest) {
    Diagram t;
    t.set({{"txtLAT", "3"}, {"TxtRadius", "1e9"}});
    t.run();
    EXPECT_EQ(t.points(Colore(14)).size(), 0u);
    EXPECT_EQ(t.circles(Palette16(9)).size(), 3u);
    EXPECT_EQ(t.circles(Palette16(14)).size(), 1u);
    EXPECT_EQ(t.circles(kRing).size(), 2u);
    EXPECT_EQ(t.circles(kGrey).size(), 22u);
    EXPECT_EQ(dial().gPlaneDialFlag, 1);
}

} // namespace

namespace {
namespace fs = std::filesystem;

TEST(StereoDxf, DefaultDiagramReadsBackWithItsFamiliesWhereTheSkyPutsThem) {
    ScratchDir scratch("tolv-stereo-dxf");
    const fs::path dir = scratch.path();
    struct Case {
        const char* decl;
        const char* recl;
        const char* args;
    } cases[] = {{"-14.57", "0", "45.7438 -14.57 0 0.5"}, {"40", "30", "45.7438 40 30 0.5"}};
    for (const Case& c : cases) {
        Diagram t;
        t.chk("ckFunction").setValue(1);
        t.chk("ckRomani").setValue(1);
        t.set({{"txtDecl", c.decl}, {"txtReclinZ", c.recl}});
        t.run();
        const std::string file = (dir / (std::string("diagram") + c.decl + ".dxf")).string();
        ASSERT_EQ(t.zire->DXF_Generate(file), file);
        EXPECT_EQ(runDxfChecker(file, c.args), "OK\n") << c.decl;
    }
}
} // namespace

namespace {
TEST(StereoListing, SouthWallAtLatitude40) {
    Diagram t;
    t.chk("ckFunction").setValue(1);
    t.set({{"txtLAT", "40"}, {"txtDecl", "0"}, {"txtReclinZ", "0"}, {"TxtRadius", "1"}});
    t.run();
    const auto texts = t.texts();
    ASSERT_GE(texts.size(), 37u);
    // The listing starts with an empty positioning line at (gSavedShiftX, 0.343).
    EXPECT_EQ(texts[0], "");
    const std::vector<std::string> want = {
        "", // " " with the padding stripped
        "Flat dial",
        "Latitude =  40",
        "declination =  0",
        "inclination =  0",
        "s, substyle hour angle =  0",
        "substyle hour =  12:0:0",
        "s1, substyle angle =  0",
        "Horizontal equivalent dial",
        "Latitude =  -50",
        "Longitude =  0",
        "ro, rotation =  0",
        "radius of the summer solstice =  0.6563",
        "radius of the equinoxes =  1",
        "radius of the winter solstice =  1.5237",
        "radius of the horizon =  1.5557",
        "radius of the arc representing the dial plane  =  1.3054",
        "pz =  0.4663",
        "pm =  1.1918",
        "pk =  0.8391",
        "xc =  0",
        "yc =  -0.8391",
        "x1 =  1",
        "y1 =  0",
        "x2 =  -1",
        "y2 =  0",
        "arc1 =  140 °",
        "arc2 =  40 °",
        "y0u =  2.7475",
        "y0d =  -0.364",
        "x_g =  -1",
        "x_d =  1",
        "x_td =  1.3054",
        "x_ts =  -1.3054",
        // The wall's horizontal line meets the horizon in the east and west
        // points, on the equator at hour angles -90 and 90; listed in the
        // order of a wall turned a hair west (D 0.0001: -89.9999, 90.0001).
        "ah1 =  -90 °",
        "ah2 =  90 °",
    };
    ASSERT_EQ(texts.size(), 1 + want.size() + 2); // and the two labels
    for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(texts[k + 1], want[k]) << k + 1;
    // Independent figures: the horizon radius is 1/sin 40, pz is tan 25, y0u, y0d 1/tan 20 and -tan 20.
    EXPECT_NEAR(1 / std::sin(st::rad(40)), 1.5557, 5e-5);
    EXPECT_NEAR(1 / std::tan(st::rad(20)), 2.7475, 5e-5);
    EXPECT_EQ(t.zire->ForeColor(), Palette16(7));
}

TEST(StereoListing, SubstyleHourAndAngleOfAWallFacing30West) {
    Diagram t;
    t.chk("ckFunction").setValue(1);
    t.set({{"txtLAT", "45"}, {"txtDecl", "30"}, {"txtReclinZ", "0"}, {"TxtRadius", "1"}});
    t.run();
    auto has = [&](const std::string& s) {
        for (const auto& x : t.texts())
            if (x == s) return true;
        return false;
    };
    EXPECT_TRUE(has("substyle hour =  14:36:55"));
    // The substyle angle on a vertical wall: tan s1 = sin d / tan(lat) ... here atan(1/2).
    EXPECT_NEAR(st::deg(std::atan(0.5)), 26.5651, 5e-5);
    EXPECT_TRUE(has("s1, substyle angle =  26.5651"));
    EXPECT_TRUE(has("ro, rotation =  26.5651"));
    EXPECT_TRUE(has("s, substyle hour angle =  39.2315"));
}

TEST(StereoListing, TranslatedLinesFollowTheDictionary) {
    ScratchDir scratch("tolv-stereo-dict");
    const fs::path dir = scratch.path(), old = fs::current_path();
    fs::current_path(dir);
    {
        std::ofstream out("DBQx.txt", std::ios::binary);
        // One quoted record, its lines joined by CR LF.
        out << "\"Flat dial |Quadrante piano \r\nLatitude =  |Latitudine =  \r\n"
               "radius of the arc representing the dial plane  =  |raggio del piano =  \r\n"
               "Sorry, unable to work in the Southern hemisphere |Emisfero australe \"\r\n";
    }
    ResetDictionary();
    CaricaDizionario("Qx");
    {
        Diagram t;
        t.chk("ckFunction").setValue(1);
        t.set({{"txtLAT", "40"}, {"txtDecl", "0"}, {"TxtRadius", "1"}});
        t.run();
        const auto texts = t.texts();
        EXPECT_EQ(texts[2], "Quadrante piano");
        EXPECT_EQ(texts[3], "Latitudine =  40");
        EXPECT_EQ(texts[9], "Horizontal equivalent dial");
        EXPECT_EQ(texts[10], "Latitudine =  -50");
        EXPECT_EQ(texts[17], "raggio del piano =  1.3054");
        EXPECT_EQ(texts[18], "pz =  0.4663"); // the short labels are never translated
        Diagram south;
        south.set({{"txtLAT", "-5"}});
        south.run();
        ASSERT_EQ(south.host.messages.size(), 1u);
        EXPECT_EQ(south.host.messages[0], "Emisfero australe ");
    }
    ResetDictionary();
    fs::current_path(old);
}
} // namespace
