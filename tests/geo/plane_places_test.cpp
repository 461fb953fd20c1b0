// Places on a plane dial checked against the shadow of the gnomon's tip cast
// by a sun vector on the plane (shared test geometry), not the dial's formulas.
#include "GeoFixture.h"
#include "WholeProgram.h"

#include "common/Colors.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace geo;
using sungeo::deg;
using sungeo::rad;

namespace {
constexpr double kStoredPi = 3.141592654;

struct Shadow {
    bool lit;
    double X, Y;
};
// Shadow of the tip for a plane of declination D and inclination from the
// horizontal incl (degrees), a place of hour angle H and declination delta.
Shadow vectorShadow(double lat, double D, double incl, double L, double H, double delta) {
    const sungeo::Plane plane(incl == 0 ? 0 : D, 90 - incl);
    const sungeo::Vec s = sungeo::sunVector(lat, H, delta);
    const auto p = plane.shadow(s, L);
    return {sungeo::dot(s, plane.n) > 0, p[0], p[1]};
}

PlaneView view(double lat, double D, double incl, double L) {
    dial().gInclCompl = incl;
    PlaneView v{};
    v.phi = lat * kStoredPi / 180;
    v.D = incl == 0 ? 0 : D * kStoredPi / 180;
    v.i = incl * kStoredPi / 180;
    v.L = L;
    return v;
}

TEST(PlaceShadow, AnchorsAndTheVectorModel) {
    struct Case {
        double lat, D, incl, L, H, delta, X, Y;
        int lit; // 1, 0, or -1 when not given
    } cases[] = {
        {45, 0, 90, 0.1, 0, 0, 0, -0.100000, 1},
        {45, 0, 90, 0.1, 0, -40, 0, -0.008749, 1},
        {45, 0, 90, 0.1, 0, 40, 0, -1.143005, 1},
        {41.9, 25, 60, 0.15, 30, 10, 0.043305, -0.057689, -1},
        {52, 0, 0, 0.2, -45, -20, -0.952166, 1.052059, -1},
        {45, 90, 90, 0.1, 45, 0, -0.070711, -0.070711, 1},
        {45, 90, 90, 0.1, -45, 0, NAN, NAN, 0},
        {45, 180, 0, 0.1, 0, 20, 0, 0.046631, 1}, // a horizontal plane, 180 typed
        {45, 180, 0, 0.1, 180, -20, NAN, NAN, 0},
        {30, -40, 30, 0.3, -20, 12, NAN, NAN, -1},
        {60, 130, 75, 0.2, 60, -5, NAN, NAN, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.D << " " << c.incl << " H " << c.H << " d " << c.delta);
        const PlaneView v = view(c.lat, c.D, c.incl, c.L);
        const double H = c.H * kStoredPi / 180, delta = c.delta * kStoredPi / 180;
        const Shadow want = vectorShadow(c.lat, c.D, c.incl, c.L, c.H, c.delta);
        EXPECT_EQ(SunFacesPlane(v, H, delta), want.lit);
        if (c.lit >= 0) {
            EXPECT_EQ(SunFacesPlane(v, H, delta), c.lit == 1);
        }
        double X = 0, Y = 0;
        ASSERT_TRUE(PlaceShadowPoint(v, H, delta, X, Y));
        EXPECT_NEAR(X, want.X, 1e-6);
        EXPECT_NEAR(Y, want.Y, 1e-6);
        if (!std::isnan(c.X)) {
            EXPECT_NEAR(X, c.X, 1e-6);
            EXPECT_NEAR(Y, c.Y, 1e-6);
        }
    }
}

// The default panel: a vertical Run at 45.7438 N, 7.6438 E, wall -14.57.
class DefaultDial : public GeoTest {
  protected:
    void SetUp() override {
        GeoTest::SetUp();
        runValues(0);
        prog.chk("ckInv").setValue(0);
    }
};

TEST_F(DefaultDial, PlacesInTheWindowThatLightTheFace) {
    set({{"txt_R2", "-30"}, {"TxtRayon", "59"}, {"TxtStilo", "0.2"}});
    MarkCitiesPlane(200.0);
    const auto& shapes = prog.zire->ShapeRecords();
    const auto& texts = prog.zire->TextRecords();
    ASSERT_EQ(shapes.size(), 50u);
    ASSERT_EQ(texts.size(), 50u);
    bool london = false, wellington = false;
    for (size_t k = 0; k < texts.size(); ++k) {
        std::string name = texts[k].Text;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        london |= name == "London";
        wellington |= name == "Wellington";
        // Each marker at the vector model's shadow of its place.
        int row = -1;
        for (int r = 0; r < kCityCount; ++r)
            if (name == CityList[r].name || name + " " == CityList[r].name) row = r;
        ASSERT_GE(row, 0) << name;
        const Shadow want = vectorShadow(45.7438, -14.57, 90, 0.2, CityList[row].lon + 7.6438, CityList[row].D);
        EXPECT_TRUE(want.lit) << name;
        EXPECT_NEAR(shapes[k].X1, want.X, 1e-6) << name;
        EXPECT_NEAR(-shapes[k].Y1, want.Y, 1e-6) << name;
        EXPECT_EQ(shapes[k].X2, 0.0009);
        EXPECT_EQ(shapes[k].Color, Palette16(14));
        EXPECT_EQ(shapes[k].FillColor, Palette16(12));
        EXPECT_EQ(prog.zire->layerName(shapes[k].layer), "Circle");
    }
    EXPECT_TRUE(london);
    EXPECT_FALSE(wellington);
    EXPECT_FALSE(prog.form.opt("Option_P").Value());
    EXPECT_NEAR(gCityTable()[79].H, 7.6438, 1e-12);

    // A row whose hour angle equals a bound is not marked.
    auto count = [&](const char* e, const char* w) {
        prog.zire->Clear();
        set({{"txt_R2", e}, {"TxtRayon", w}});
        MarkCitiesPlane(200.0);
        return prog.zire->ShapeRecords().size();
    };
    EXPECT_EQ(count("7.6438", "7.6439"), 0u);
    EXPECT_EQ(count("7.6437", "7.6439"), 2u); // London and the North Pole (longitude 0)
    EXPECT_EQ(count("10", "0"), 0u); // an empty window
}

TEST_F(DefaultDial, PolesAndInversion) {
    // Both poles fall on the dial's centre; only the lit one is marked.
    set({{"txtLON", "0"}, {"txt_R2", "-1"}, {"TxtRayon", "1"}});
    MarkCitiesPlane(200.0);
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& t : prog.zire->TextRecords()) {
            std::string n = t.Text;
            while (!n.empty() && n.back() == ' ') n.pop_back();
            out.push_back(n);
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"London", "North Pole"}));
    prog.zire->Clear();
    prog.chk("ckInv").setValue(1);
    MarkCitiesPlane(200.0);
    EXPECT_EQ(names(), (std::vector<std::string>{"South Pole"}));
}

TEST_F(DefaultDial, OptionalPointStarCircleAndText) {
    set({{"txtAO", "32.5"}, {"txtDelta", "23.45"}, {"TxtStilo", "0.2"}});
    MarkOptionalPosition();
    const auto& shapes = prog.zire->ShapeRecords();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(shapes[0].X1, 0.253630, 1e-6);
    EXPECT_NEAR(-shapes[0].Y1, -0.067441, 1e-6);
    EXPECT_NEAR(shapes[0].X2, 0.0038197, 1e-7);
    EXPECT_EQ(shapes[0].FillColor, Palette16(9));
    const Shadow want = vectorShadow(45.7438, -14.57, 90, 0.2, 32.5 + 7.6438, -23.45);
    EXPECT_NEAR(shapes[0].X1, want.X, 1e-6);
    // The star: ten white lines whose farthest points are 0.01 from the centre.
    const auto& lines = prog.zire->LineRecords();
    ASSERT_EQ(lines.size(), 10u);
    double far = 0;
    for (const auto& l : lines) far = std::max(far, std::hypot(l.X1 - shapes[0].X1, l.Y1 - shapes[0].Y1));
    EXPECT_NEAR(far, 0.01, 1e-9);
    const auto& texts = prog.zire->TextRecords();
    ASSERT_EQ(texts.size(), 2u);
    // Metres with five decimals of a millimetre.
    const std::string line = texts[1].Text.substr(0, texts[1].Text.find_last_not_of(' ') + 1);
    ASSERT_EQ(line.substr(0, 6), " x, y ");
    const size_t blank = line.find(' ', 6);
    EXPECT_NEAR(Val(line.substr(6, blank - 6)), shapes[0].X1, 5e-9);
    EXPECT_NEAR(Val(line.substr(blank + 1)), -shapes[0].Y1, 5e-9);
    EXPECT_LE(line.size() - blank - 1, std::string("-0.06744123").size());
    EXPECT_FALSE(prog.form.opt("Option_P").Value());

    // Ticking "Inv" puts it on the summer side.
    prog.zire->Clear();
    prog.chk("ckInv").setValue(1);
    MarkOptionalPosition();
    const Shadow summer = vectorShadow(45.7438, -14.57, 90, 0.2, 32.5 + 7.6438, 23.45);
    EXPECT_NEAR(prog.zire->ShapeRecords()[0].X1, summer.X, 1e-6);
    EXPECT_NEAR(-prog.zire->ShapeRecords()[0].Y1, summer.Y, 1e-6);
}

TEST_F(GeoTest, OptionalPointNearThePlaneStaysFiniteAndClearsTheButton) {
    // A south wall at the equator and a sun a hair off its plane (stored pi).
    runValues(0);
    set({{"txtLAT", "0"}, {"txtDecl", "0"}, {"txtLON", "0"}, {"txtAO", "90"}, {"txtDelta", "0"}});
    prog.form.opt("Option_P").setValue(true);
    MarkOptionalPosition();
    for (const auto& sh : prog.zire->ShapeRecords()) EXPECT_TRUE(std::isfinite(sh.X1) && std::isfinite(sh.Y1));
    EXPECT_FALSE(prog.form.opt("Option_P").Value());
}

// The typed sun in the plane of the dial casts its shadow at infinity: no
// mark, and both coordinates print as the word, whatever rounding the typed
// degrees leave. Whether the sun lies in the plane is the vector model's
// (exact pi); a sun a hair off it keeps its far but finite point.
TEST_F(GeoTest, OptionalPointOfASunInThePlaneIsAtInfinity) {
    struct Case {
        const char *label, *lat, *D, *ao, *lon, *delta;
        double reclination; // from the vertical, as a Run leaves it
        bool inv, inPlane;
    } cases[] = {
        {"6 h at the equinox, south wall", "42", "0", "90", "0", "0", 0, false, true},
        {"zenith, upright wall", "5.25", "150", "0", "0", "-5.25", 0, false, true},
        {"zenith, upright wall, site longitude", "17.3", "150", "7.6438", "7.6438", "-17.3", 0, false, true},
        {"zenith, upright wall, Inv", "17.3", "150", "0", "0", "17.3", 0, true, true},
        {"nadir, upright wall", "33.7", "-61.2", "180", "0", "33.7", 0, false, true},
        {"celestial pole, polar plane", "41.5", "0", "37", "0", "-90", 48.5, false, true},
        {"north point of the horizon, horizontal plane", "50", "25", "180", "0", "-40", 90, false, true},
        // -30.8 + 4.87 - 64.07 is -90 only up to the rounding of the decimals.
        {"meridian sun, plane tilted 59.2", "4.87", "0", "0", "0", "-64.07", 59.2, false, true},
        {"meridian sun, east wall", "23", "-90", "0", "0", "12.3", 0, false, true},
        {"a hair from the zenith", "5.25", "150", "0", "0", "-5.2499", 0, false, false},
        {"a hair past 6 h", "42", "0", "90.0001", "0", "0", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prog.zire->Clear();
        runValues(c.reclination);
        set({{"txtLAT", c.lat}, {"txtDecl", c.D}, {"txtLON", c.lon}, {"txtAO", c.ao}, {"txtDelta", c.delta},
             {"TxtStilo", "0.2"}});
        prog.chk("ckInv").setValue(c.inv ? 1 : 0);
        MarkOptionalPosition();

        const double lat = Val(c.lat), D = Val(c.D), H = Val(c.ao) - Val(c.lon);
        const double delta = c.inv ? Val(c.delta) : -Val(c.delta), incl = 90 - c.reclination;
        const sungeo::Plane plane(incl == 0 ? 0 : D, c.reclination);
        const sungeo::Vec sun = sungeo::sunVector(lat, H, delta);
        ASSERT_EQ(std::fabs(sungeo::dot(sun, plane.n)) < 1e-12, c.inPlane);

        std::vector<std::string> lines;
        for (const auto& t : prog.zire->TextRecords())
            lines.push_back(t.Text.substr(0, t.Text.find_last_not_of(' ') + 1));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "");
        if (c.inPlane) {
            EXPECT_EQ(lines[1], " x, y infinite infinite");
            EXPECT_TRUE(prog.zire->ShapeRecords().empty());
            EXPECT_TRUE(prog.zire->LineRecords().empty());
        } else {
            // Tens of kilometres away, where the program's angles (degrees
            // through the stored pi) count.
            const double k = kStoredPi / sungeo::kPi;
            const Shadow want = vectorShadow(lat * k, D * k, incl * k, 0.2, H * k, delta * k);
            ASSERT_EQ(prog.zire->ShapeRecords().size(), 1u);
            const double X = prog.zire->ShapeRecords()[0].X1, Y = -prog.zire->ShapeRecords()[0].Y1;
            EXPECT_NEAR(X, want.X, 1e-6 * std::hypot(want.X, want.Y));
            EXPECT_NEAR(Y, want.Y, 1e-6 * std::hypot(want.X, want.Y));
            EXPECT_GT(std::hypot(X, Y), 1e3);
            ASSERT_EQ(lines[1].substr(0, 6), " x, y ");
            const size_t blank = lines[1].find(' ', 6);
            EXPECT_NEAR(Val(lines[1].substr(6, blank - 6)), X, 1e-8 + 1e-12 * std::fabs(X));
            EXPECT_NEAR(Val(lines[1].substr(blank + 1)), Y, 1e-8 + 1e-12 * std::fabs(Y));
        }
    }
    // Along the equinoctial line a hair past 6 h: y is the line's, -L / tan 42.
    prog.zire->Clear();
    runValues(0);
    set({{"txtLAT", "42"}, {"txtDecl", "0"}, {"txtLON", "0"}, {"txtAO", "90.0001"}, {"txtDelta", "0"}});
    prog.chk("ckInv").setValue(0);
    MarkOptionalPosition();
    ASSERT_EQ(prog.zire->ShapeRecords().size(), 1u);
    EXPECT_NEAR(-prog.zire->ShapeRecords()[0].Y1, -0.2 / std::tan(sungeo::rad(42)), 1e-6);
}

// The flat dial's P reads the plane its Run worked out from the tilt as typed:
// a plate tilted or laid flat every way of typing it.
TEST(OptionalPointOnTheFlatDial, ASunInThePlateIsAtInfinity) {
    struct Case {
        const char *label, *lat, *tilt, *ao, *delta;
        bool fromHorizontal;
        double incl; // the plate's inclination from the horizontal
    } cases[] = {
        {"meridian sun, tilt 59.2", "4.87", "59.2", "0", "-64.07", false, 30.8},
        {"meridian sun, tilt 30.8 from the horizontal", "4.87", "30.8", "0", "-64.07", true, 30.8},
        {"north point of the horizon, level plate", "50", "90", "180", "-40", false, 0},
        {"north point of the horizon, downward -90", "50", "-90", "180", "-40", false, 0},
        {"6 h at the equinox, level plate", "50", "0", "90", "0", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const sungeo::Plane plane(0, 90 - c.incl);
        ASSERT_LT(std::fabs(sungeo::dot(sungeo::sunVector(Val(c.lat), Val(c.ao), -Val(c.delta)), plane.n)), 1e-12);
        WholeProgram p;
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
        p.type({{"txtLAT", c.lat}, {"txtDecl", "0"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"txtReclinZ", c.tilt},
                {"txtAO", c.ao}, {"txtDelta", c.delta}});
        p.window.opt(c.fromHorizontal ? "OptHorizontal" : "OptZenital").click();
        p.window.cmd("cmdRun").click();
        p.zire->Clear();
        use(p, Tool::PointNoF);
        EXPECT_TRUE(p.zire->ShapeRecords().empty());
        EXPECT_TRUE(p.zire->LineRecords().empty());
        ASSERT_EQ(p.zire->TextRecords().size(), 2u);
        const std::string& t = p.zire->TextRecords()[1].Text;
        EXPECT_EQ(t.substr(0, t.find_last_not_of(' ') + 1), " x, y infinite infinite");
    }
}

// The segments the vector model expects for a map on a south wall at 45 N
// (site longitude 0, gnomon 0.1): consecutive lit points of one outline closer
// than T, the newer one strictly inside the frame when the frame applies.
struct MapPt {
    std::string id, country;
    double lat, lon;
};
size_t expectedSegments(const std::vector<MapPt>& pts, double T, double x1, double x2, double y1, double y2,
                        const std::string& only) {
    size_t n = 0;
    for (size_t k = 1; k < pts.size(); ++k) {
        const MapPt &p = pts[k - 1], &q = pts[k];
        if (p.id != q.id || (!only.empty() && q.country != only)) continue;
        const Shadow a = vectorShadow(45, 0, 90, 0.1, -p.lon, -p.lat), b = vectorShadow(45, 0, 90, 0.1, -q.lon, -q.lat);
        if (!a.lit || !b.lit || std::hypot(a.X - b.X, a.Y - b.Y) >= T) continue;
        if (only.empty() && !(x1 < b.X && b.X < x2 && y2 < b.Y && b.Y < y1)) continue;
        ++n;
    }
    return n;
}

TEST_F(GeoTest, MapModesThresholdAndFrame) {
    const std::vector<MapPt> pts = {{"Alpha1", "Alpha", 10, 0}, {"Alpha1", "Alpha", 10, 1}, {"Alpha1", "Alpha", 10, 2},
                                    {"Alpha1", "Alpha", 10, 3}, {"Beta1", "Beta", 0, 0},    {"Beta1", "Beta", 0, 1},
                                    {"Beta1", "Beta", 0, 40},   {"Beta1", "Beta", 0, 41},   {"Alpha2", "Alpha", -80, 5},
                                    {"Alpha2", "Alpha", -80, 6}};
    std::string file;
    for (const MapPt& p : pts) file += p.id + ";" + NumToText(p.lat) + ";" + NumToText(p.lon) + "\n";
    writeMap(file);
    runValues(0);
    set({{"txtLAT", "45"}, {"txtDecl", "0"}, {"txtLON", "0"}, {"TxtStilo", "0.1"}, {"Filtertxt", "0.05"},
         {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}});
    LoadWorldMap();
    auto draw = [&] {
        prog.zire->Clear();
        DrawWorldMapPlane(200.0);
        return prog.zire->LineRecords().size();
    };
    // Alpha1: 3 segments; Beta1: the 39-degree jump is too long; Alpha2 is behind the face.
    EXPECT_EQ(draw(), 5u);
    EXPECT_EQ(expectedSegments(pts, 0.05, -1, 1, 1, -1, ""), 5u);
    const auto& lines = prog.zire->LineRecords();
    for (const auto& l : lines) {
        EXPECT_EQ(l.Color, Colore(11));
        EXPECT_EQ(prog.zire->layerName(l.layer), "Line");
    }
    // Every segment runs from the newer point back to the older one.
    const Shadow a = vectorShadow(45, 0, 90, 0.1, -1, -10), b = vectorShadow(45, 0, 90, 0.1, 0, -10);
    EXPECT_NEAR(lines[0].X1, a.X, 1e-9);
    EXPECT_NEAR(-lines[0].Y1, a.Y, 1e-9);
    EXPECT_NEAR(lines[0].X2, b.X, 1e-9);
    EXPECT_NEAR(-lines[0].Y2, b.Y, 1e-9);

    // The join test is strict: a threshold equal to a segment's length drops it.
    std::vector<double> lengths;
    for (const auto& l : lines) lengths.push_back(std::hypot(l.X1 - l.X2, l.Y1 - l.Y2));
    const double T = lengths[1];
    char text[40];
    *std::to_chars(text, text + sizeof text - 1, T).ptr = 0; // shortest exact form
    prog.txt("Filtertxt").setText(text);
    ASSERT_EQ(Val(text), T);
    EXPECT_EQ(draw(), size_t(std::count_if(lengths.begin(), lengths.end(), [&](double x) { return x < T; })));
    prog.txt("Filtertxt").setText("0.05");

    // The frame tests the newer end only, in the world view.
    const std::string mid = NumToText((a.X + b.X) / 2);
    prog.txt("x2txt").setText(mid); // the noon points are outside, every older end of the first segments too
    EXPECT_EQ(draw(), expectedSegments(pts, 0.05, -1, Val(mid), 1, -1, ""));
    EXPECT_EQ(prog.zire->LineRecords().size(), 5u);
    prog.txt("x2txt").setText("1");
    prog.txt("x1txt").setText(mid); // every newer end west of the noon point is outside
    EXPECT_EQ(draw(), 0u);
    // A country is drawn without the frame, in its own colour.
    prog.form.cmb("cmbStati").setListIndex(1); // Alpha
    EXPECT_EQ(draw(), 3u);
    EXPECT_EQ(prog.zire->LineRecords()[0].Color, Colore(12));
    EXPECT_EQ(expectedSegments(pts, 0.05, 0, 0, 0, 0, "Alpha"), 3u);
    prog.form.cmb("cmbStati").setText("Nowhere");
    EXPECT_EQ(draw(), 0u);
}

TEST_F(GeoTest, InversionFlipsTheSideOfTheEquinoctial) {
    writeMap("P1;40;0\nP1;40;0.1\n");
    runValues(0);
    set({{"txtLAT", "45"}, {"txtDecl", "0"}, {"txtLON", "0"}, {"TxtStilo", "0.1"}, {"Filtertxt", "1"},
         {"x1txt", "-9"}, {"x2txt", "9"}, {"y1txt", "9"}, {"y2txt", "-9"}});
    LoadWorldMap();
    DrawWorldMapPlane(200.0);
    ASSERT_EQ(prog.zire->LineRecords().size(), 1u);
    const double yDefault = -prog.zire->LineRecords()[0].Y1;
    prog.zire->Clear();
    prog.chk("ckInv").setValue(1);
    DrawWorldMapPlane(200.0);
    ASSERT_EQ(prog.zire->LineRecords().size(), 1u);
    const double yInv = -prog.zire->LineRecords()[0].Y1;
    EXPECT_GT(yDefault, -0.1); // above the equinoctial line y = -L
    EXPECT_LT(yInv, -0.1);
}
} // namespace

namespace {
TEST_F(DefaultDial, DxfOfTheMapAndThePlacesReadsBack) {
    fs::copy_file(fs::path(TOLV_SOURCE_DIR) / "data" / kMapFile, kMapFile);
    set({{"txt_R2", "-30"}, {"TxtRayon", "59"}, {"TxtStilo", "0.2"}});
    LoadWorldMap();
    DrawWorldMapPlane(200.0);
    MarkCitiesPlane(200.0);
    MarkOptionalPosition();
    // The vector model's points of the places in the window that light the face.
    std::ofstream want("places.txt");
    want.precision(12);
    for (int r = 0; r < kCityCount; ++r) {
        const double H = CityList[r].lon + 7.6438;
        if (!(-30 < H && H < 59)) continue;
        const Shadow s = vectorShadow(45.7438, -14.57, 90, 0.2, H, CityList[r].D);
        if (s.lit) want << s.X * 1000 << " " << s.Y * 1000 << "\n";
    }
    want.close();
    ASSERT_EQ(prog.zire->DXF_Generate((dir / "map.dxf").string()), (dir / "map.dxf").string());
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/geo/places_dxf_check.py '" +
                            (dir / "map.dxf").string() + "' '" + (dir / "places.txt").string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    EXPECT_EQ(out, "OK\n");
}
} // namespace
