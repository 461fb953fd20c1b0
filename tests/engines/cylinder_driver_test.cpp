// The cylindrical dial's driver: refusals, title, input step, set-up values,
// the generator M, and the gates and order of the families.
#include "engines/cylinder_test_support.h"

#include "forms/Host.h"

#include <gtest/gtest.h>

#include <map>

using namespace cyl;

namespace {

// The family of a recorded line: its layer, or on the default layer its colour.
std::string family(const daZire& z, const LineRecord& r) {
    const std::string& layer = z.layerName(r.layer);
    if (layer != "Line") return layer;
    if (r.Color == Palette16(15) && r.X1 == r.X2 && r.Y2 == 2 * z.ShiftY()) return "M";
    if (r.Color == Palette16(12) && spansThePlot(z, r)) return "noon generator";
    if (r.Color == Palette16(12) || r.Color == Palette16(7) || r.Color == Palette16(9)) return "hour";
    if (r.Color == Palette16(4)) return "substyle";
    if (r.Color == RGB(255, 128, 255)) return "Italic";
    if (r.Color == Palette16(13)) return "Babylonian";
    if (r.Color == Palette16(6)) return "Temporary";
    return "other";
}

std::vector<std::string> familyOrder(const daZire& z) {
    std::vector<std::string> out;
    for (const LineRecord& r : z.LineRecords()) {
        const std::string f = family(z, r);
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

} // namespace

TEST(CylinderDriver, SouthernLatitudeIsRefusedAndZeroIsDrawn) {
    {
        TestProgram t;
        setCylinder(t, {});
        t.txt("txtLAT").setText("-0.5");
        run(t);
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], "Sorry, unable to work in the Southern hemisphere ");
        EXPECT_TRUE(t.zire->DrawKinds().empty());
        EXPECT_TRUE(t.zire->TextRecords().empty());
        EXPECT_EQ(t.zire->message(), "");
        EXPECT_EQ(t.host.busyOn, 0);
    }
    for (const char* lat : {"0", "-0", " 0 "}) {
        TestProgram t;
        setCylinder(t, {});
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche"});
        t.txt("txtLAT").setText(lat);
        run(t);
        EXPECT_TRUE(t.host.messages.empty()) << lat;
        EXPECT_FALSE(lines(*t.zire, "Line", Palette16(12)).empty()) << lat;
        EXPECT_EQ(t.zire->message(), "Cylindrical sundial of circular cross-section : Spherical trigonometric method");
        EXPECT_EQ(t.host.busyOn, 1);
        EXPECT_FALSE(t.host.busy);
    }
}

// A radius or gnomon of no length has no geometry: refused before anything
// is drawn, the pointer left as it was.
TEST(CylinderDriver, RadiusAndGnomonMustHaveALength) {
    struct Case {
        double radius, style;
        bool convex;
        const char* message;
    } cases[] = {
        {1, 0, true, "Perpendicular style: 0 is refused; it must be greater than 0."},
        {0, 0.1, false, "Radius: 0 is refused; it must be greater than 0."},
        {0.5, -0.1, false, "Perpendicular style: -0.1 is refused; it must be greater than 0."},
        {-1, 1, true, "Radius: -1 is refused; it must be greater than 0."},
        {0, 0, true, "Radius: 0 is refused; it must be greater than 0."}, // the first box only
    };
    for (const Case& c : cases) {
        TestProgram t;
        setCylinder(t, {45, 0, c.radius, c.style, c.convex});
        tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "Ck_Section"});
        run(t);
        ASSERT_EQ(t.host.messages.size(), 1u) << c.radius << " " << c.style;
        EXPECT_EQ(t.host.messages[0], c.message);
        EXPECT_TRUE(t.zire->DrawKinds().empty());
        EXPECT_TRUE(t.zire->TextRecords().empty());
        EXPECT_FALSE(t.host.busy);
        EXPECT_EQ(busyDepth(), 0);
    }
}

// An empty latitude is the equator; a latitude that is not one number is
// refused as every engine refuses it, and nothing is drawn.
TEST(CylinderDriver, LatitudeThatIsNotANumberIsRefusedAsEveryEngineRefusesIt) {
    for (const char* text : {"", "abc", "-", "12abc", "-5x"}) {
        TestProgram t;
        setCylinder(t, {});
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche"});
        t.txt("txtLAT").setText(text);
        run(t);
        if (*text == 0) {
            EXPECT_TRUE(t.host.messages.empty());
            EXPECT_EQ(dial().gLat, 0);
            EXPECT_GT(lines(*t.zire, "Line").size(), 100u);
            continue;
        }
        ASSERT_EQ(t.host.messages.size(), 1u) << text;
        EXPECT_EQ(t.host.messages[0], "Latitude: " + std::string(text) + " is refused; it must lie between -90 and 90.");
        EXPECT_TRUE(t.zire->DrawKinds().empty()) << text;
    }
}

TEST(CylinderDriver, InputStepAndSetUp) {
    TestProgram t;
    setCylinder(t, {45, 30, 1, 1, true});
    clearFamilies(t);
    t.txt("txtLON").setText("-12.5");
    t.txt("TxtFuso").setText("-1");
    t.txt("TxtHour").setText("4");
    run(t);
    const DialState& d = dial();
    EXPECT_EQ(d.gPi, 3.141592654);
    EXPECT_NEAR(d.gLonCorrection, 2.5 * d.gPi / 180, 1e-15);
    EXPECT_EQ(d.gLonAbs, 12.5);
    EXPECT_EQ(d.gDeclTyped, 30);
    EXPECT_EQ(d.gDeclRad, 30 * d.gPi / 180);
    EXPECT_EQ(d.gRadius, 1);
    EXPECT_EQ(d.gStyle, 1);
    EXPECT_EQ(d.gHourStep, 3.75);
    EXPECT_EQ(d.gCylSign, 1);
    EXPECT_EQ(d.gConvexSign, 1);
    // Tangents from the tip at twice the radius touch the cylinder 60 degrees
    // from G: a sector of D +- 30 degrees.
    EXPECT_NEAR(d.gConvexXLimit, 1.047198, 1e-6);
    EXPECT_NEAR(d.gSunAz, rad(60), 1e-9);
    EXPECT_NEAR(d.gSectorAzEast, 0, 1e-9);

    // Local time at the zone's meridian: no correction.
    TestProgram u;
    setCylinder(u, {});
    clearFamilies(u);
    run(u);
    EXPECT_EQ(dial().gLonCorrection, 0);
    // A concave cylinder leaves the sector of the last convex Run alone.
    EXPECT_EQ(dial().gCylSign, -1);
}

// M is the generator in the meridian plane through the axis: drawn where the
// meridian plane through the tip meets the cylinder, at x = D R s.
TEST(CylinderDriver, GeneratorMAndThePolarStyle) {
    struct Case {
        Cylinder c;
        std::optional<double> xM;
    } cases[] = {
        {{45, 0, 0.5, 0.1, false}, 0.0},
        {{45, 30, 1, 0.5, true}, 0.523599},
        {{45, 30, 0.5, 0.1, false}, -0.261799},
        {{45, 60, 0.1, 0.2, true}, std::nullopt}, // |sin D (R + L)| >= R
        {{45, 90, 1, 0.5, true}, std::nullopt},
        {{45, 90, 1, 0.5, false}, -1.570796},
    };
    for (const Case& k : cases) {
        TestProgram t;
        setCylinder(t, k.c);
        clearFamilies(t);
        dial().gStyleHypotenuse = -7;
        run(t);
        std::vector<double> xs;
        for (const LineRecord& r : t.zire->LineRecords())
            if (family(*t.zire, r) == "M") xs.push_back(r.X1);
        const double s = k.c.convex ? 1 : -1, D = rad(k.c.decl), R = k.c.radius, L = k.c.style;
        const bool meets = std::fabs(std::sin(D) * (R + s * L)) < R;
        ASSERT_EQ(meets, k.xM.has_value()) << k.c.decl;
        if (!meets) {
            EXPECT_TRUE(xs.empty()) << k.c.decl;
            EXPECT_EQ(dial().gStyleHypotenuse, -7);
            continue;
        }
        ASSERT_EQ(xs.size(), 1u) << k.c.decl;
        EXPECT_NEAR(xs[0], *k.xM, 1e-6);
        // The polar style: from the tip along the Earth's axis to the noon
        // generator, its horizontal part the tip's distance to it.
        const double q = std::sin(D) * (R + s * L);
        const double d = std::fabs(std::cos(D) * (R + s * L) - std::sqrt(R * R - q * q));
        EXPECT_NEAR(dial().gStyleHypotenuse, d / std::cos(rad(k.c.lat)), 1e-6);
    }
}

TEST(CylinderDriver, FamiliesComeInTheirOrderEachBehindItsBox) {
    TestProgram t;
    setCylinder(t, {45, 10, 0.5, 0.1, false});
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
             "ck_babiloniche", "ckTemp"});
    run(t);
    const std::vector<std::string> expected = {"M",  "hour", "-23.445°", "-20.15°",  "-11.47°",
                                               "23.445°", "20.15°", "11.47°", "eq", "23.445",
                                               "noon generator", "substyle", "Italic", "Babylonian", "Temporary"};
    EXPECT_EQ(familyOrder(*t.zire), expected);

    // The greyed value 2 of a box does not call its family.
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare",
                            "ck_Italiche", "ck_babiloniche", "ckTemp"})
        t.chk(box).setValue(2);
    t.zire->Clear();
    run(t);
    // The chosen line is drawn unless a numeral box is other than 0.
    EXPECT_EQ(familyOrder(*t.zire), (std::vector<std::string>{"M", "23.445", "noon generator"}));
    t.chk("ckArabi").setValue(2);
    t.zire->Clear();
    run(t);
    EXPECT_EQ(familyOrder(*t.zire), (std::vector<std::string>{"M", "noon generator"}));
    EXPECT_TRUE(t.host.messages.empty());
}

// Extreme typed values: the Run ends normally and nothing non-finite is drawn.
TEST(CylinderDriver, ExtremeValuesDrawOnlyFinitePoints) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"txtLAT", "90"},           {"txtLAT", "1e300"},       {"txtDecl", "1e308"},
        {"txtDecl", "-90"},         {"TxtRadius", "1e-300"},   {"TxtStilo", "1e300"},
        {"TxtRadius", "1e300"},     {"TxtHour", "0.0001"},     {"TxtHour", "-2"},
        {"TxtHour", "1e-9"},        {"txtLineofdeclination", "1e308"}, {"txtLineofdeclination", "89.99"},
        {"TxtFuso", "1e300"},       {"txtLON", "-1e300"},
    };
    for (bool convex : {false, true}) {
        for (auto [box, value] : cases) {
            SCOPED_TRACE(std::string(box) + " " + value + (convex ? " convex" : " concave"));
            TestProgram t;
            setCylinder(t, {45, 20, 0.5, 0.1, convex});
            clearFamilies(t);
            tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
                     "ck_babiloniche", "ckTemp", "ck_Orizzonte", "ck_Triangolo", "Ck_Section", "ck_Etna"});
            t.txt(box).setText(value);
            // Drawn, or refused with a message; never abandoned by a failure.
            EXPECT_TRUE(runEvent([&] { run(t); }) || lastEventFailure() == "input refused");
            const daZire& z = *t.zire;
            for (const LineRecord& r : z.LineRecords())
                ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2));
            for (const ShapeRecord& r : z.ShapeRecords())
                ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2));
            for (const TextRecord& r : z.TextRecords()) ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1));
            EXPECT_FALSE(t.host.busy);
        }
    }
}
