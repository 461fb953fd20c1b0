// Places on the reflection dial checked against a plain vector model of the
// mirror: the sun's direction, its reflection in the mirror and the point
// where the reflected ray meets the dial plane (frame x east, y up, z south).
#include "GeoFixture.h"

#include "app/MainWindow.h"
#include "common/Colors.h"
#include "engines/mirror/MirrorGeometry.h"
#include "forms/Controls.h"

#include <array>
#include <cmath>
#include <map>
#include <random>

using namespace geo;

namespace {
constexpr double kStoredPi = 3.141592654;
double rs(double deg) {
    return deg * kStoredPi / 180;
}

using V3 = std::array<double, 3>;
double dot3(const V3& a, const V3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
V3 lin(double a, const V3& u, double b, const V3& v) {
    return {a * u[0] + b * v[0], a * u[1] + b * v[1], a * u[2] + b * v[2]};
}

// A reflection dial: plane declination D, reclination r (degrees), mirror at
// gn along the plane's normal, mirror declination md and inclination mi;
// angles converted with the stored pi.
struct MirrorModel {
    double lat, D, r, gn, md, mi;
    double rr() const { return rs(r); }
    V3 N() const {
        return {-std::cos(rr()) * std::sin(rs(D)), std::sin(rr()), std::cos(rr()) * std::cos(rs(D))};
    }
    V3 M() const { return lin(gn, N(), 0, N()); }
    V3 w() const {
        return {-std::cos(rs(mi)) * std::sin(rs(md)), std::sin(rs(mi)), std::cos(rs(mi)) * std::cos(rs(md))};
    }
    V3 u() const { return {std::cos(rs(D)), 0, std::sin(rs(D))}; }
    V3 v() const {
        return {std::sin(rr()) * std::sin(rs(D)), std::cos(rr()), -std::sin(rr()) * std::cos(rs(D))};
    }
    bool floor() const { return r == 90; }
    // The sun of hour angle H (west positive) and declination d, from the
    // shared south-west-up model turned into this frame.
    V3 sun(double H, double d) const {
        const sungeo::Vec s =
            sungeo::sunVector(lat, H * kStoredPi / sungeo::kPi, d * kStoredPi / sungeo::kPi);
        return {-s[1], s[2], s[0]};
    }
    struct Spot {
        double X, Y, incidence;
    };
    Spot spot(double H, double d) const {
        const V3 s = sun(H, d), n = w();
        const double c = dot3(n, s);
        const V3 R = lin(2 * c, n, -1, s);
        const double t = -dot3(N(), M()) / dot3(N(), R);
        const V3 P = lin(1, M(), t, R);
        // A floor is seen from below: its ordinate runs south, as the dial's own lines.
        const double Y = floor() ? P[2] : dot3(P, v());
        return {dot3(P, u()), Y, std::acos(c) * 180 / sungeo::kPi};
    }
    // The dial point (X, Y) lies on the line where the mirror's plane meets the dial plane.
    double offTrace(double X, double Y) const {
        const V3 P = floor() ? V3{X, 0, Y} : lin(X, u(), Y, v());
        return dot3(w(), lin(1, P, -1, M()));
    }
};

class MirrorPlaces : public GeoTest {
  protected:
    void SetUp() override {
        GeoTest::SetUp();
        prog.form.add<MenuItem>("mnuMirror").Checked = true;
        prog.chk("ckInv").setValue(0);
        prog.form.opt("OptHorizontal").setValue(false);
    }
    void dialOf(const MirrorModel& m) {
        set({{"txtLAT", num(m.lat)},
             {"txtDecl", num(m.D)},
             {"TxtStilo", num(m.gn)},
             {"txtmirror_dec", num(m.md)},
             {"Txtinc_mirror", num(m.mi)}});
        runValues(m.r);
    }
    static const char* num(double v) {
        static std::map<double, std::string> texts;
        return texts.emplace(v, NumToText(v)).first->second.c_str();
    }
    static std::string trimmed(std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
};

TEST_F(MirrorPlaces, SpotsMatchTheVectorModelOnEveryKindOfPlane) {
    struct Case {
        MirrorModel m;
        double H, d;
        double X, Y, incidence; // anchors, NAN when not given
    } cases[] = {
        {{40, -35, 45, 0.8, -30, -20}, -20, 5, -0.029560, -0.778029, 70.670},
        {{52, 10, 0, 1.5, 170, 75}, 10, 23, -0.093698, 0.940733, NAN},
        {{45, 0, 0, 1, 160, 80}, 15, 10, 0.218523, 0.768803, NAN},
        {{45, 0, 90, 1, 0, -10}, 0, 15, 0, 0.176327, 70.000},
        {{45, 0, 0, 1, 30, 60}, -60, -30, NAN, NAN, NAN},
        {{48, 25, 30, 0.7, -15, 50}, 35, -12, NAN, NAN, NAN},
        {{36, -60, -90, 1.2, 20, -70}, -40, 18, NAN, NAN, NAN},
        {{36, 0, -90, 1.2, 20, -70}, 25, -8, NAN, NAN, NAN},
        {{50, 120, 60, 0.5, 100, 10}, 70, 20, NAN, NAN, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "D " << c.m.D << " r " << c.m.r << " md " << c.m.md << " mi "
                                          << c.m.mi << " H " << c.H << " d " << c.d);
        dialOf(c.m);
        MirrorOverlay o;
        o.nextPlace();
        double X = 0, Y = 0;
        ASSERT_TRUE(MirrorPlaceSpot(o, rs(c.H), rs(c.d), MirrorOverlay::Theta::FullCircle, X, Y));
        const MirrorModel::Spot want = c.m.spot(c.H, c.d);
        // On a plane facing the ground the ordinate is a quotient of two
        // tiny numbers (the stored pi's cosine of 90 degrees): a looser bound.
        const double tol = c.m.r == -90 ? 1e-5 : 1e-6;
        EXPECT_NEAR(X, want.X, tol);
        EXPECT_NEAR(Y, want.Y, tol);
        EXPECT_NEAR(dial().gIncidence, want.incidence, 1e-6);
        if (!std::isnan(c.X)) {
            EXPECT_NEAR(X, c.X, 1e-6);
            EXPECT_NEAR(Y, c.Y, 1e-6);
        }
        if (!std::isnan(c.incidence)) {
            EXPECT_NEAR(dial().gIncidence, c.incidence, 5e-4);
        }
        EXPECT_EQ(dial().gHourAngle, rs(c.H));
        // The mirror centre and the plane's constant the engine computes.
        const V3 M = c.m.M();
        EXPECT_NEAR(dial().gPointY, M[1], 1e-9);
        const double gn = c.m.gn, i = rs(c.m.r), D = rs(c.m.D), md = rs(c.m.md), mi = rs(c.m.mi);
        EXPECT_NEAR(dial().gConstK,
                    -gn * std::cos(i) * std::sin(D) * std::sin(md) - gn * std::sin(i) * std::tan(mi) -
                        gn * std::cos(i) * std::cos(D) * std::cos(md),
                    1e-9);
    }
}

TEST_F(MirrorPlaces, MarkersAreTheEnginesOwnLightSpot) {
    // Whatever the plane, a place's marker is where the reflection engine
    // puts the spot of the same sun (a floor's ordinate runs south).
    for (double r : {0.0, 30.0, 90.0, -90.0}) {
        SCOPED_TRACE(r);
        prog.zire->Clear();
        const MirrorModel m{45, r == 90 ? 0.0 : 20.0, r, 1, 0, r == 90 ? -10.0 : 35.0};
        dialOf(m);
        set({{"txtLON", "0"}, {"txt_R2", "-90"}, {"TxtRayon", "90"}});
        MarkCitiesMirror(100.0);
        const auto& shapes = prog.zire->ShapeRecords();
        const auto& texts = prog.zire->TextRecords();
        ASSERT_GT(shapes.size(), 50u);
        ASSERT_EQ(shapes.size(), texts.size());

        mirror::MirrorSetup setup = mirror::MirrorSetup::read(mirror::TimeInputs::None);
        mirror::LightSpot spot(setup);
        for (size_t k = 0; k < shapes.size(); ++k) {
            const std::string name = trimmed(texts[k].Text);
            int row = -1;
            for (int q = 0; q < kCityCount - 2; ++q)
                if (trimmed(CityList[q].name) == name) row = q;
            ASSERT_GE(row, 0) << name;
            spot.at(CityList[row].lon, CityList[row].D, mirror::SunForm::Equatorial, false);
            EXPECT_NEAR(shapes[k].X1, spot.xg, 1e-9) << name;
            EXPECT_NEAR(-shapes[k].Y1, spot.yg, 1e-9) << name;
            const MirrorModel::Spot want = m.spot(CityList[row].lon, CityList[row].D);
            const double tol = (r == -90 ? 1e-5 : 1e-6) * (1 + std::abs(want.X) + std::abs(want.Y));
            EXPECT_NEAR(shapes[k].X1, want.X, tol) << name;
            EXPECT_NEAR(-shapes[k].Y1, want.Y, tol) << name;
        }
    }
}

TEST_F(MirrorPlaces, PlacesInTheWindowMarkedAndNamedTwiceByTheBaseBox) {
    // A wall facing due south with a reclination of exactly 0: the spot's
    // southward coordinate is 0 and the abscissa must keep its sign.
    dialOf({45, 0, 0, 1, 30, 60});
    set({{"txtLON", "0"}, {"txt_R2", "-90"}, {"TxtRayon", "90"}, {"x1txt", "-0.1"}, {"x2txt", "0.1"}});
    prog.chk("ckBase").Click = ckBase_Click;
    prog.chk("ckBase").setValue(1);
    EXPECT_EQ(prog.chk("ckBase").Value(), 0);
    const auto& shapes = prog.zire->ShapeRecords();
    const auto& texts = prog.zire->TextRecords();
    ASSERT_EQ(shapes.size(), texts.size());
    ASSERT_EQ(shapes.size() % 2, 0u);
    const size_t once = shapes.size() / 2;
    int inWindow = 0;
    for (int r = 0; r < kCityCount - 2; ++r) inWindow += -90 < CityList[r].lon && CityList[r].lon < 90;
    EXPECT_EQ(once, size_t(inWindow));
    bool alma = false, london = false, wellington = false;
    for (size_t k = 0; k < shapes.size(); ++k) {
        const std::string name = trimmed(texts[k].Text);
        EXPECT_EQ(trimmed(texts[k % once].Text), name);
        EXPECT_EQ(shapes[k].X1, shapes[k % once].X1);
        EXPECT_EQ(shapes[k].X2, 0.0009);
        EXPECT_EQ(shapes[k].Color, Palette16(14));
        EXPECT_EQ(shapes[k].FillColor, Palette16(12));
        EXPECT_EQ(prog.zire->layerName(shapes[k].layer), "Circle");
        // The name 2 cm below the marker.
        EXPECT_NEAR(texts[k].Y1, shapes[k].Y1 + 0.02, 1e-12);
        if (name == "Alma Ata") {
            alma = true;
            EXPECT_NEAR(shapes[k].X1, -0.734619, 1e-6);
            EXPECT_NEAR(-shapes[k].Y1, -0.050009, 1e-6);
        }
        london |= name == "London";
        wellington |= name == "Wellington";
    }
    // Markers are not held to the narrow frame.
    EXPECT_TRUE(alma);
    EXPECT_TRUE(london);
    EXPECT_FALSE(wellington);
    EXPECT_EQ(gCityTable()[31].H, CityList[31].lon);

    // Bounds are strict; a click that clears the box runs the marking once.
    prog.zire->Clear();
    set({{"txt_R2", "0"}, {"TxtRayon", "0.0001"}});
    prog.chk("ckBase").setValue(1);
    EXPECT_EQ(prog.zire->ShapeRecords().size(), 0u); // London's 0 is on the bound
    set({{"txt_R2", "-0.0001"}});
    prog.chk("ckBase").setValue(1);
    EXPECT_EQ(prog.zire->ShapeRecords().size(), 2u);

    // "Inv" moves each marker to the spot of the opposite declination.
    prog.zire->Clear();
    prog.chk("ckInv").setValue(1);
    MarkCitiesMirror(100.0);
    ASSERT_EQ(prog.zire->ShapeRecords().size(), 1u);
    const MirrorModel::Spot inv = MirrorModel{45, 0, 0, 1, 30, 60}.spot(0, -CityList[79].D);
    EXPECT_NEAR(prog.zire->ShapeRecords()[0].X1, inv.X, 1e-6);
    EXPECT_NEAR(-prog.zire->ShapeRecords()[0].Y1, inv.Y, 1e-6);
}

TEST_F(MirrorPlaces, LevelMirrorCountsAsDeclinationZero) {
    // A mirror inclined 90 degrees (or 0 from the horizontal): its typed
    // declination counts as 0 from the first place on.
    for (bool horizontalOption : {false, true}) {
        prog.zire->Clear();
        dialOf({45, 15, 30, 1, 40, horizontalOption ? 0.0 : 90.0});
        prog.form.opt("OptHorizontal").setValue(horizontalOption);
        set({{"txtLON", "0"}, {"txt_R2", "-0.0001"}, {"TxtRayon", "0.0001"}});
        MarkCitiesMirror(100.0);
        ASSERT_EQ(prog.zire->ShapeRecords().size(), 1u);
        const MirrorModel::Spot want = MirrorModel{45, 15, 30, 1, 0, 90}.spot(0, CityList[79].D);
        EXPECT_NEAR(prog.zire->ShapeRecords()[0].X1, want.X, 1e-6);
        EXPECT_NEAR(-prog.zire->ShapeRecords()[0].Y1, want.Y, 1e-6);
    }
}

// The map: outlines of a few points put straight into the loaded map.
class MirrorMap : public MirrorPlaces {
  protected:
    void addRun(const std::string& id, const std::string& country,
                std::initializer_list<std::pair<double, double>> pts) {
        WorldMap& map = gMapPoints();
        map.runs.push_back({id, country});
        for (auto [H, D] : pts) map.points.push_back({uint32_t(map.runs.size() - 1), H, D});
        dial().gMapPointCount = int32_t(map.points.size());
    }
    std::vector<LineRecord> lines() const {
        return {prog.zire->LineRecords().begin(), prog.zire->LineRecords().end()};
    }
};

TEST_F(MirrorMap, WorldAndCountryPasses) {
    const MirrorModel m{45, 0, 30, 1, -10, 40};
    dialOf(m);
    set({{"txtLON", "0"},
         {"txt_R2", "-30"},
         {"TxtRayon", "160"},
         {"Filtertxt", "10"},
         {"x1txt", "-5"},
         {"x2txt", "5"},
         {"y1txt", "6"},
         {"y2txt", "-5"}});
    // Italy: four points, the second outside the window (it does not end
    // the run); Spain: its second point on the window's bound, its third lit
    // by a sun behind the mirror; Malta: a single point.
    addRun("Italy1", "Italy", {{-10, -42}, {170, -42}, {-12, -43}, {-14, -44}});
    addRun("Spain1", "Spain", {{-20, -40}, {160, -40}, {149, -40}});
    addRun("Malta1", "Malta", {{5, -36}});
    for (auto [H, d] : {std::pair{-12.0, -43.0}, {-14, -44}, {-20, -40}})
        ASSERT_LT(m.spot(H, d).incidence, 90) << H;
    ASSERT_GT(m.spot(149, -40).incidence, 90);

    auto draw = [&](const char* choice) {
        prog.zire->Clear();
        prog.form.cmb("cmbStati").setText(choice);
        DrawWorldMapMirror(150.0);
        EXPECT_FALSE(prog.form.opt("Option_P").Value());
        return lines();
    };
    auto near = [&](const LineRecord& l, double H1, double D1, double H0, double D0) {
        const MirrorModel::Spot a = m.spot(H1, D1), b = m.spot(H0, D0);
        return std::abs(l.X1 - a.X) < 1e-6 && std::abs(-l.Y1 - a.Y) < 1e-6 && std::abs(l.X2 - b.X) < 1e-6 &&
               std::abs(-l.Y2 - b.Y) < 1e-6;
    };

    const std::vector<LineRecord> world = draw(" World");
    ASSERT_EQ(world.size(), 2u);
    EXPECT_TRUE(near(world[0], -12, -43, -10, -42));
    EXPECT_TRUE(near(world[1], -14, -44, -12, -43));
    for (const LineRecord& l : world) {
        EXPECT_EQ(l.Color, Colore(11));
        EXPECT_EQ(prog.zire->layerName(l.layer), "Line");
    }
    EXPECT_EQ(prog.zire->PointRecords().size(), 500u);

    // A country: no window and no incidence test.
    const std::vector<LineRecord> spain = draw("Spain");
    ASSERT_EQ(spain.size(), 2u);
    EXPECT_TRUE(near(spain[0], 160, -40, -20, -40));
    EXPECT_TRUE(near(spain[1], 149, -40, 160, -40));
    EXPECT_EQ(spain[0].Color, Colore(12));

    // A country without records draws only the trace.
    EXPECT_TRUE(draw("Atlantis").empty());
    EXPECT_EQ(prog.zire->PointRecords().size(), 500u);

    // The frame tests the newer end only: no segment ends just outside it,
    // one starts there.
    set({{"x1txt", num(m.spot(-12, -43).X + 1e-9)}});
    const std::vector<LineRecord> framed = draw("Italy");
    ASSERT_EQ(framed.size(), 2u);
    EXPECT_TRUE(near(framed[0], 170, -42, -10, -42));
    EXPECT_TRUE(near(framed[1], -14, -44, -12, -43));

    // A threshold between the two segments' lengths keeps the shorter one.
    auto length = [&](double H1, double D1, double H0, double D0) {
        const MirrorModel::Spot a = m.spot(H1, D1), b = m.spot(H0, D0);
        return std::hypot(a.X - b.X, a.Y - b.Y);
    };
    const double first = length(-12, -43, -10, -42), second = length(-14, -44, -12, -43);
    ASSERT_GT(std::abs(first - second), 1e-4);
    set({{"x1txt", "-5"}, {"Filtertxt", num((first + second) / 2)}});
    const std::vector<LineRecord> short_ = draw(" World");
    ASSERT_EQ(short_.size(), 1u);
    EXPECT_TRUE(first < second ? near(short_[0], -12, -43, -10, -42) : near(short_[0], -14, -44, -12, -43));
}

// On a vertical plane (reclination exactly 0) every map point lies where the
// spot of its sun falls on that plane, as on any other plane and as the
// places' markers do: not on a plane reclined a little, which puts the map
// centimetres off the dial its neighbours 1e-4 degrees either side draw.
TEST_F(MirrorMap, MapOnAVerticalPlaneLiesOnTheSpots) {
    const std::vector<std::pair<double, double>> outline{{-40, -30}, {-25, -20}, {-10, -5}, {0, 5},
                                                         {10, 15},   {25, 25},   {40, 20},  {55, 10}};
    const MirrorModel panels[] = {
        {-31.2586, 76.9041, 0, 1, 0, 31.2586},
        {-22.765, -121.3264, 0, 1, -20.4222, 55.2165},
        {44.3985, 0, 0, 1, -143.8383, 0},
        {0, -540, 0, 1, 180, 0},
        {52, 10, 0, 1.5, 170, 75},
    };
    for (const MirrorModel& m : panels) {
        SCOPED_TRACE(::testing::Message() << "lat " << m.lat << " D " << m.D << " md " << m.md << " mi " << m.mi);
        gMapPoints() = {};
        dialOf(m);
        // Each point once, joined to the next one by its own two-point outline.
        for (size_t k = 0; k + 1 < outline.size(); ++k)
            addRun("Italy" + std::to_string(k), "Italy", {outline[k], outline[k + 1]});
        set({{"txtLON", "0"}, {"Filtertxt", "1000"}, {"x1txt", "-1000"}, {"x2txt", "1000"}, {"y1txt", "1000"},
             {"y2txt", "-1000"}});
        prog.form.cmb("cmbStati").setText("Italy");
        prog.zire->Clear();
        DrawWorldMapMirror(150.0);
        const std::vector<LineRecord> drawn = lines();
        ASSERT_EQ(drawn.size(), outline.size() - 1);
        for (size_t k = 0; k < drawn.size(); ++k) {
            const MirrorModel::Spot a = m.spot(outline[k + 1].first, outline[k + 1].second);
            const MirrorModel::Spot b = m.spot(outline[k].first, outline[k].second);
            const double tol = 1e-7 * (1 + std::abs(a.X) + std::abs(a.Y) + std::abs(b.X) + std::abs(b.Y));
            EXPECT_NEAR(drawn[k].X1, a.X, tol) << k;
            EXPECT_NEAR(-drawn[k].Y1, a.Y, tol) << k;
            EXPECT_NEAR(drawn[k].X2, b.X, tol) << k;
            EXPECT_NEAR(-drawn[k].Y2, b.Y, tol) << k;
        }
        // The map leaves the plane as the Run put it.
        EXPECT_EQ(dial().gReclinationRad, 0);
    }
}

TEST_F(MirrorMap, TraceIsWhereTheMirrorsPlaneMeetsTheDial) {
    struct Case {
        MirrorModel m;
        double a, b; // Y = a X + b, NAN when not given
        bool level;
    } cases[] = {
        {{45, 20, 30, 1, -10, 40}, -1.702598, 3.982546, false},
        {{45, 0, 45, 1, 30, 60}, 0.816497, 3.000000, false},
        {{45, -30, 60, 0.5, 10, 20}, -1.335166, -0.725164, false},
        {{45, 20, 30, 1, 20, 40}, 0, 5.671282, true},
        // A level mirror's declination counts as 0: here the plane's, so its
        // line is level too, at the height of the mirror's centre.
        {{45, 0, 30, 1, 30, 90}, 0, std::tan(rs(30)), true},
        // A vertical plane: the trace is the vertical plane's own,
        // -n.u x + n.v y = n.M: y = x / (2 sqrt 3) + 1/2.
        {{45, 0, 0, 1, 30, 60}, 1 / (2 * std::sqrt(3.0)), 0.5, false},
        // A mirror declined almost as the plane: the line near y = cot 50.
        {{45, 0, 0, 1, 1e-4, 50}, NAN, NAN, false},
        {{45, 0, 90, 1, 25, -10}, NAN, NAN, false},
        {{45, 40, -90, 0.8, 10, -60}, NAN, NAN, false},
        {{45, -50, 75, 0.8, -20, 60}, NAN, NAN, false},
        {{45, 50, -60, 0.6, 10, -40}, NAN, NAN, false},
    };
    addRun("Italy1", "Italy", {{0, -42}});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gn " << c.m.gn << " D " << c.m.D << " r " << c.m.r << " md "
                                          << c.m.md << " mi " << c.m.mi);
        dialOf(c.m);
        set({{"x1txt", "-50"}, {"x2txt", "50"}, {"y1txt", "50"}, {"y2txt", "-50"}});
        prog.form.cmb("cmbStati").setText("Italy");
        prog.zire->Clear();
        DrawWorldMapMirror(150.0);
        const auto& dots = prog.zire->PointRecords();
        ASSERT_EQ(dots.size(), 500u);
        std::vector<PointRecord> all(dots.begin(), dots.end());
        EXPECT_NEAR(all.front().X1, -0.5, 1e-12);
        EXPECT_NEAR(all.back().X1, 0.498, 1e-9);
        EXPECT_EQ(all.front().Color, Palette16(12));
        EXPECT_EQ(prog.zire->layerName(all.front().layer), "Point");
        const double a = (-all.back().Y1 + all.front().Y1) / (all.back().X1 - all.front().X1);
        const double b = -all.front().Y1 - a * all.front().X1;
        if (!std::isnan(c.a)) {
            EXPECT_NEAR(a, c.a, 1e-5);
            EXPECT_NEAR(b, c.b, 1e-5);
        }
        if (c.level) {
            EXPECT_EQ(a, 0);
        }
        // Every dot on the mirror's plane.
        for (const PointRecord& p : all) EXPECT_NEAR(c.m.offTrace(p.X1, -p.Y1), 0, 1e-9 * (1 + std::abs(b)));
    }
}

TEST_F(MirrorMap, NoMapLoadedReadsTheFileFirst) {
    writeMap("Italy1;41.9;12.5\nItaly1;41.8;12.6\nItaly1;41.7;12.7\n");
    dialOf({45, 0, 30, 1, -10, 40});
    set({{"txtLON", "-12"},
         {"txt_R2", "-40"},
         {"TxtRayon", "40"},
         {"Filtertxt", "10"},
         {"x1txt", "-5"},
         {"x2txt", "5"},
         {"y1txt", "6"},
         {"y2txt", "-5"}});
    prog.form.cmb("cmbStati").setText(" World");
    DrawWorldMapMirror(150.0);
    EXPECT_EQ(dial().gMapPointCount, 3);
    EXPECT_EQ(prog.form.cmb("cmbStati").Text(), " World");
    EXPECT_EQ(prog.zire->LineRecords().size(), 2u);
}

TEST_F(MirrorPlaces, DxfOfTheMapThePlacesAndTheTraceReadsBack) {
    fs::copy_file(fs::path(TOLV_SOURCE_DIR) / "data" / kMapFile, kMapFile);
    const MirrorModel m{45, 0, 30, 1, -10, 40};
    dialOf(m);
    set({{"txtLON", "0"},
         {"txt_R2", "-60"},
         {"TxtRayon", "60"},
         {"x1txt", "-3"},
         {"x2txt", "3"},
         {"y1txt", "6"},
         {"y2txt", "-3"}});
    LoadWorldMap();
    DrawWorldMapMirror(150.0);
    prog.chk("ckBase").Click = ckBase_Click;
    prog.chk("ckBase").setValue(1);
    std::ofstream want("places.txt");
    want.precision(12);
    for (int r = 0; r < kCityCount - 2; ++r) {
        if (!(-60 < CityList[r].lon && CityList[r].lon < 60)) continue;
        const MirrorModel::Spot s = m.spot(CityList[r].lon, CityList[r].D);
        for (int twice = 0; twice < 2; ++twice) want << s.X * 1000 << " " << s.Y * 1000 << "\n";
    }
    want.close();
    const std::string dxf = (dir / "mirror.dxf").string();
    ASSERT_EQ(prog.zire->DXF_Generate(dxf), dxf);
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR +
                            "/tests/geo/places_dxf_check.py '" + dxf + "' places.txt mirror > check.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in("check.txt");
    std::string out((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(out, "OK\n");
}

} // namespace

namespace {
// Hostile boxes never put a non-finite number into the drawing or its DXF.
TEST_F(MirrorMap, HostileBoxesKeepTheDrawingFinite) {
    const char* values[] = {"",    "abc",    "0",     "-0",     "90",    "-90",
                            "180", "1e-300", "1e300", "-1e300", "1e999", "45"};
    const char* boxes[] = {"txtLAT",    "txtDecl", "TxtStilo", "txtmirror_dec", "Txtinc_mirror",
                           "Filtertxt", "txt_R2",  "TxtRayon", "x1txt",         "x2txt",
                           "y1txt",     "y2txt",   "txtLON"};
    addRun("Italy1", "Italy", {{0, -42}, {1, -42}, {2, -43}, {-1, -44}, {0, -90}, {0, 90}});
    std::mt19937 rng(1212);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        dialOf({45, 0, 0, 1, 30, 60});
        const double reclinations[] = {0, 90, -90, 30, 1e300, -45};
        runValues(reclinations[rng() % std::size(reclinations)]);
        for (const char* b : boxes)
            if (rng() % 3 == 0) prog.txt(b).setText(values[rng() % std::size(values)]);
        prog.chk("ckInv").setValue(int(rng() % 2));
        prog.form.cmb("cmbStati").setText(rng() % 2 ? " World" : "Italy");
        prog.zire->Clear();
        // A box that holds no number, or one beyond the range, is refused.
        try {
            DrawWorldMapMirror(150.0);
            MarkCitiesMirror(100.0);
        } catch (const InputRefused&) {
        }
        for (const auto& r : prog.zire->LineRecords())
            ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) &&
                        std::isfinite(r.Y2));
        for (const auto& r : prog.zire->ShapeRecords())
            ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1));
        for (const auto& r : prog.zire->PointRecords())
            ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1));
        const std::string dxf = prog.zire->DXF_Text();
        ASSERT_EQ(dxf.find("nan"), std::string::npos);
        ASSERT_EQ(dxf.find("inf"), std::string::npos);
    }
}
} // namespace

namespace {
// The dotted trace at exact values: every dot on the line where the mirror's
// plane meets the dial plane, the line built here from the two planes (the
// dial's axes u, v and the mirror's normal, all with the stored pi, as the
// engine places its spots), measured as a distance within the dial plane.
// Each exact panel is also drawn 1e-4 degrees either side of its exact value:
// its dots lie on the line one of the neighbours draws.
struct TraceCase {
    MirrorModel m;
    double frame = 50;
    char varied = 'r'; // the exact value: 'r' reclination, 'd' mirror declination, 'i' mirror inclination, 0 none
};

// The line a X + b Y = c.
std::array<double, 3> traceLine(const MirrorModel& m) {
    const V3 n = m.w(), v = m.floor() ? V3{0, 0, 1} : m.v();
    return {dot3(n, m.u()), dot3(n, v), dot3(n, m.M())};
}
double offLine(const MirrorModel& m, double X, double Y) {
    const auto [a, b, c] = traceLine(m);
    return std::abs(a * X + b * Y - c) / std::hypot(a, b);
}

TEST_F(MirrorMap, TraceLiesOnTheLineOfBothPlanesAtExactValues) {
    std::vector<TraceCase> cases = {
        // Reclination typed -180: a vertical plane whose sine is the stored pi's 4e-10.
        {{30, -90, -180, 1, 0, 70}, 4, 'r'},
        // A level mirror facing down.
        {{9.47, -90, 30.34, 1.21, 0, -90}, 50, 'i'},
        // Reclination typed 450 and a mirror declined 180 from the plane's.
        {{45, 0, 450, 1, 180, 45}, 50, 'd'},
        {{45, 0, 450, 1, 180, 45}, 50, 'r'},
        {{45, 0, 180, 1, 30, 60}, 50, 'r'},
        {{45, 20, 270, 1, 30, 60}, 50, 'r'},
        {{45, 20, -270, 0.7, -40, 35}, 50, 'r'},
        {{45, 20, 30, 1, 30, 90}, 50, 'i'},
        {{45, 20, 30, 1, 30, -90}, 50, 'i'},
        {{45, -35, 60, 1, 0, 270}, 50, 'i'},
        {{45, 0, 30, 1, 180, 40}, 50, 'd'},
        {{45, 0, 30, 1, -180, 40}, 50, 'd'},
        {{45, 180, 30, 1, 0, 40}, 50, 'd'},
        {{45, 90, 30, 1, -90, 40}, 50, 'd'},
        {{-20, 180, -45, 1.3, -180, 20}, 50, 'd'},
        {{45, 0, -90, 1, 180, 30}, 50, 'd'},
    };
    std::mt19937 rng(4106);
    std::uniform_real_distribution<double> u(0, 1);
    // Ordinary panels whose line crosses the plot's area where the dots run.
    while (cases.size() < 56) {
        const MirrorModel m{-60 + 120 * u(rng),  -180 + 360 * u(rng), -85 + 170 * u(rng), 0.3 + 1.7 * u(rng),
                            -180 + 360 * u(rng), -85 + 170 * u(rng)};
        const auto [a, b, c] = traceLine(m);
        if (std::abs((c - 0.5 * a) / b) < 5 && std::abs((c + 0.5 * a) / b) < 5) cases.push_back({m, 50, 0});
    }
    addRun("Italy1", "Italy", {{0, -42}});
    prog.form.cmb("cmbStati").setText("Atlantis");
    auto draw = [&](const MirrorModel& m, double frame) {
        dialOf(m);
        set({{"x1txt", num(-frame)}, {"x2txt", num(frame)}, {"y1txt", num(frame)}, {"y2txt", num(-frame)}});
        prog.zire->Clear();
        DrawWorldMapMirror(150.0);
        const auto& dots = prog.zire->PointRecords();
        return std::vector<PointRecord>(dots.begin(), dots.end());
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lat " << c.m.lat << " D " << c.m.D << " r " << c.m.r << " gn "
                                          << c.m.gn << " md " << c.m.md << " mi " << c.m.mi);
        const std::vector<PointRecord> dots = draw(c.m, c.frame);
        if (dots.size() < 2) {
            ADD_FAILURE() << dots.size() << " dots";
            continue;
        }
        double worst = 0;
        for (const PointRecord& p : dots) worst = std::max(worst, offLine(c.m, p.X1, -p.Y1));
        EXPECT_LT(worst, 1e-6);
        if (!c.varied) continue;
        double best = INFINITY;
        std::vector<std::array<double, 4>> lines; // each neighbour's drawn line through its first and last dots
        for (const double e : {-1e-4, 1e-4}) {
            MirrorModel n = c.m;
            (c.varied == 'r' ? n.r : c.varied == 'd' ? n.md : n.mi) += e;
            const std::vector<PointRecord> near = draw(n, c.frame);
            if (near.size() < 2) continue;
            lines.push_back({near.front().X1, -near.front().Y1, near.back().X1, -near.back().Y1});
        }
        auto offDrawn = [](const std::array<double, 4>& l, double X, double Y) {
            const auto [x0, y0, x1, y1] = l;
            return std::abs((x1 - x0) * (Y - y0) - (y1 - y0) * (X - x0)) / std::hypot(x1 - x0, y1 - y0);
        };
        for (const auto& l : lines) {
            double gap = 0;
            for (const PointRecord& p : dots) gap = std::max(gap, offDrawn(l, p.X1, -p.Y1));
            best = std::min(best, gap);
        }
        // Within what the two neighbours themselves move apart.
        double spread = 0;
        if (lines.size() == 2)
            spread = std::max(offDrawn(lines[1], lines[0][0], lines[0][1]), offDrawn(lines[1], lines[0][2], lines[0][3]));
        EXPECT_LT(best, spread + 1e-6);
    }
}
} // namespace
namespace {
// Where the trace's closed form divides a large constant (a mirror a hair
// from level, declined a hair from the plane's opposite, or a plane a hair
// from a half turn), the line still
// lies where the two planes meet: each dot on the line built here from the
// planes themselves. The exact level mirror lies on the line of one of its
// neighbours within what the two neighbours move apart.
TEST_F(MirrorMap, TraceOfANearlyDegenerateMirrorLiesOnBothPlanes) {
    addRun("Italy1", "Italy", {{0, -42}});
    prog.form.cmb("cmbStati").setText("Atlantis");
    auto draw = [&](const MirrorModel& m) {
        dialOf(m);
        set({{"x1txt", "-4"}, {"x2txt", "4"}, {"y1txt", "4"}, {"y2txt", "-4"}});
        prog.zire->Clear();
        DrawWorldMapMirror(150.0);
        const auto& dots = prog.zire->PointRecords();
        return std::vector<PointRecord>(dots.begin(), dots.end());
    };
    const MirrorModel cases[] = {
        {9.47, -90, 30.34, 1.21, 0, -89.9999}, {9.47, -90, 30.34, 1.21, 0, -90.0001},
        {9.47, -90, 30.34, 1.21, 0, -89.99999}, {45, 20, 30, 1, 30, 89.9999},
        {45, 20, 30, 1, -159.9999, 40},         {45, -35, 60, 0.8, 144.99999, -30},
        // A plane reclined a hair from a half turn: the sine of the reclination divides.
        {30, -90, -179.9999, 1, 0, 70},         {30, -90, -180.0001, 1, 0, 70},
    };
    for (const MirrorModel& m : cases) {
        SCOPED_TRACE(::testing::Message() << "lat " << m.lat << " D " << m.D << " r " << m.r << " md " << m.md
                                          << " mi " << m.mi);
        const auto dots = draw(m);
        ASSERT_GE(dots.size(), 2u);
        double worst = 0;
        for (const PointRecord& p : dots) worst = std::max(worst, offLine(m, p.X1, -p.Y1));
        EXPECT_LT(worst, 1e-9);
    }
    // The level mirror facing down and its neighbours.
    const MirrorModel exact{9.47, -90, 30.34, 1.21, 0, -90};
    MirrorModel below = exact, above = exact;
    below.mi -= 1e-4, above.mi += 1e-4;
    const auto dots = draw(exact), lo = draw(below), hi = draw(above);
    ASSERT_GE(dots.size(), 2u);
    ASSERT_EQ(lo.size(), dots.size());
    ASSERT_EQ(hi.size(), dots.size());
    double spread = 0, toLo = 0, toHi = 0;
    for (size_t k = 0; k < dots.size(); ++k) {
        spread = std::max(spread, std::abs(lo[k].Y1 - hi[k].Y1));
        toLo = std::max(toLo, offLine(below, dots[k].X1, -dots[k].Y1));
        toHi = std::max(toHi, offLine(above, dots[k].X1, -dots[k].Y1));
    }
    EXPECT_LT(std::min(toLo, toHi), spread + 1e-6);
}
}
