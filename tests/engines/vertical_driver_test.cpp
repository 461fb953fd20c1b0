// The vertical dial's driver: refusal, titles, input step, gates and order.
#include "engines/vertical_dial_support.h"
#include "common/Angles.h"

#include <gtest/gtest.h>

#include <set>

using namespace vt;

namespace {

std::set<std::string> families(const daZire& z) {
    std::set<std::string> out;
    for (const LineRecord& r : z.LineRecords()) out.insert(family(z, r));
    return out;
}

// Which label routines wrote: the temporary labels have no blanks, the
// Italic ones run to 23 and the Babylonian ones from 0.
std::set<std::string> labelFamilies(const daZire& z) {
    std::set<std::string> out;
    for (const TextRecord& r : z.TextRecords()) {
        if (r.Text[0] != ' ') {
            out.insert("Temporary");
            continue;
        }
        const double n = Val(r.Text);
        if (n >= 16) out.insert("Italic");
        if (n <= 10) out.insert("Babylonian");
    }
    return out;
}

} // namespace

TEST(VerticalDriver, SouthernLatitudeIsRefusedBeforeAnythingHappens) {
    TestProgram t;
    t.txt("txtLAT").setText("-0.5");
    run(t);
    ASSERT_EQ(t.host.messages.size(), 1u);
    EXPECT_EQ(t.host.messages[0],
              "For sundials in the Southern hemisphere please use programme 7) and read the rules");
    EXPECT_TRUE(t.zire->DrawKinds().empty());
    EXPECT_EQ(t.zire->message(), "");
    EXPECT_EQ(t.host.busyOn, 0);
}

TEST(VerticalDriver, ZeroAndMinusZeroLatitudesAreDrawn) {
    for (const char* lat : {"0", "-0"}) {
        TestProgram t;
        t.txt("txtLAT").setText(lat);
        run(t);
        EXPECT_TRUE(t.host.messages.empty()) << lat;
        EXPECT_FALSE(t.zire->LineRecords().empty()) << lat;
        EXPECT_EQ(t.host.busyOn, 1);
        EXPECT_FALSE(t.host.busy);
    }
}

TEST(VerticalDriver, TitleFollowsTheLanguageCode) {
    const std::pair<int, const char*> cases[] = {
        {0, "Vertical dial by spherical trigonometry"},
        {1, "Vertical dial by spherical trigonometry"},
        {2, "Orologio solare verticale risolto con la trigonometria sferica"},
        {3, "Cadran vertical par la trigonométrie sphérique"},
        {4, "Cuadrante vertical por trigonometría esférica"},
    };
    for (auto [code, title] : cases) {
        TestProgram t;
        clearFamilies(t);
        dial().gLangCode = code;
        run(t);
        EXPECT_EQ(t.zire->message(), title) << code;
    }
}

TEST(VerticalDriver, InputStepFoldsTheWallAndReadsThePanel) {
    const std::pair<const char*, double> folds[] = {
        {"270", -90}, {"-200", 160}, {"180", 180}, {"-14.57", -14.57}};
    for (auto [typed, folded] : folds) {
        TestProgram t;
        clearFamilies(t);
        t.txt("txtDecl").setText(typed);
        run(t);
        EXPECT_DOUBLE_EQ(dial().gDecl, folded) << typed;
        EXPECT_DOUBLE_EQ(dial().gDeclDeg, folded) << typed;
        // The Asr step, which runs on every Run, re-reads the box without the
        // fold, reduced into (-180, 180] as every reader takes it.
        EXPECT_DOUBLE_EQ(dial().gDeclRad, Reduce180(Val(typed)) * 3.141592654 / 180) << typed;
    }
    TestProgram t;
    clearFamilies(t);
    run(t);
    const DialState& d = dial();
    EXPECT_DOUBLE_EQ(d.gLatRad, 45.7438 * 3.141592654 / 180);
    EXPECT_DOUBLE_EQ(d.gHourStep, 7.5);
    EXPECT_DOUBLE_EQ(d.gDefinition, 0.01);
    EXPECT_DOUBLE_EQ(d.gStyle, 0.2);
    // Longitude 7.6438 east in zone -1: 7.3562 degrees west of the zone meridian.
    EXPECT_NEAR(d.gLonCorrection * 180 / 3.141592654, 7.3562, 1e-12);
    EXPECT_EQ(d.gPlaneDialFlag, 1);
}

// A subdivision of 0, or an empty box, reads as whole hours when the Run
// reads it: the input step goes on to its end.
TEST(VerticalDriver, ZeroOrEmptyHourSubdivisionReadsAsWholeHours) {
    size_t whole = 0;
    for (const char* hours : {"1", "0", ""}) {
        SCOPED_TRACE(hours);
        TestProgram t;
        clearFamilies(t);
        tick(t, {"chkOreAstronomiche"});
        dial().gHourStep = 7.5;
        dial().gDefinition = 0.123;
        t.txt("TxtHour").setText(hours);
        t.txt("TxtStilo").setText("0.3");
        run(t);
        EXPECT_EQ(dial().gHourStep, 15);
        EXPECT_EQ(dial().gDefinition, 0.01);
        EXPECT_DOUBLE_EQ(dial().gStyle, 0.3);
        if (whole == 0) whole = linesOf(*t.zire, "oreastro").size();
        EXPECT_GT(whole, 100u);
        EXPECT_EQ(linesOf(*t.zire, "oreastro").size(), whole);
    }
}

TEST(VerticalDriver, FootMarkAndCentre) {
    TestProgram t;
    clearFamilies(t);
    run(t);
    ASSERT_EQ(t.zire->ShapeRecords().size(), 1u);
    const ShapeRecord& foot = t.zire->ShapeRecords()[0];
    EXPECT_EQ(foot.Kind, 'C');
    EXPECT_EQ(foot.X1, 0);
    EXPECT_EQ(foot.Y1, 0);
    EXPECT_DOUBLE_EQ(foot.X2, 0.002);
    EXPECT_EQ(foot.Color, Palette16(12));
    EXPECT_EQ(t.zire->layerName(foot.layer), "Circle");
    EXPECT_NEAR(dial().gCentreX, 0.051984, 1e-6);
    EXPECT_NEAR(dial().gCentreY, 0.212082, 1e-6);
}

TEST(VerticalDriver, CentreOfDecliningWalls) {
    struct Case {
        double lat, decl, cx, cy;
    };
    // L tan(phi) / cos(D) above the foot, -L tan(D) across; 90 degrees still has one.
    const Case cases[] = {{45, 20, -0.363970, 1.064178}, {45, 0, 0, 1}, {45, 90, 4.88e9, -4.88e9}};
    for (const Case& c : cases) {
        TestProgram t;
        clearFamilies(t);
        setWall(t, c.lat, c.decl, 1);
        run(t);
        const double tol = std::fabs(c.cx) > 1e6 ? 0.01e9 : 1e-6;
        EXPECT_NEAR(dial().gCentreX, c.cx, tol) << c.decl;
        EXPECT_NEAR(dial().gCentreY, c.cy, tol) << c.decl;
    }
}

TEST(VerticalDriver, GatesChooseTheFamilies) {
    struct Case {
        std::vector<const char*> boxes;
        std::set<std::string> lines;
        std::set<std::string> labels;
    };
    const std::set<std::string> curves = {"23.445°", "20.15°", "11.47°", "-23.445°", "-20.15°", "-11.47°"};
    auto with = [](std::set<std::string> a, std::initializer_list<std::string> more) {
        a.insert(more);
        return a;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"chkOreAstronomiche"}, {"oreastro"}, {}},
        {{"chkOreAstronomiche", "ckRomani"}, {"oreastro", "Roman"}, {}},
        {{"chkOreAstronomiche", "ckArabi"}, {"oreastro", "SevenSegment"}, {}},
        // Numerals come only with the hour lines, and they suppress the chosen line.
        {{"ckRomani", "ckArabi", "Ck_DayLightCurves"}, curves, {}},
        {{"Ck_DayLightCurves"}, with(curves, {"23.445"}), {}},
        {{"ck_Italiche"}, {"Italic"}, {"Italic"}},
        {{"ck_Italiche", "ckRomani"}, {"Italic"}, {}},
        {{"ck_babiloniche"}, {"Babylonian"}, {"Babylonian"}},
        {{"ckTemp"}, {"Temporary"}, {"Temporary"}},
        {{"ckTemp", "ck_babiloniche"}, {"Temporary", "Babylonian"}, {"Babylonian"}},
        {{"ckTemp", "ck_Italiche"}, {"Temporary", "Italic"}, {"Italic"}},
        {{"ck_Italiche", "ck_babiloniche"}, {"Italic", "Babylonian"}, {"Italic", "Babylonian"}},
        {{"ckTemp", "ckRomani"}, {"Temporary"}, {}},
        {{"ck_Equinoziale"}, {"eq"}, {}},
        {{"ck_Sustilare"}, {"sustilare"}, {}},
    };
    for (const Case& c : cases) {
        TestProgram t;
        clearFamilies(t);
        t.txt("txtLineofdeclination").setText("23.445");
        for (const char* b : c.boxes) t.chk(b).setValue(1);
        run(t);
        std::string name;
        for (const char* b : c.boxes) name += std::string(b) + " ";
        EXPECT_EQ(families(*t.zire), c.lines) << name;
        EXPECT_EQ(labelFamilies(*t.zire), c.labels) << name;
    }
}

TEST(VerticalDriver, FamiliesRunInTheirOrder) {
    TestProgram t;
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Italiche",
             "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Sustilare"});
    run(t);
    const std::vector<std::string> expected = {
        "oreastro", "Roman",   "SevenSegment", "23.445°",    "20.15°",    "11.47°", "-23.445°",
        "-20.15°",  "-11.47°", "Italic",       "Babylonian", "Temporary", "eq",     "sustilare"};
    EXPECT_EQ(familyOrder(*t.zire), expected);
    // The foot comes first of all.
    EXPECT_EQ(t.zire->DrawKinds().front(), 'C');
}

namespace {

// A value that would need too much work draws nothing of that family and says
// so once per Run, naming the box and the limit that still draws.
TEST(VerticalDriver, RefusedValuesSayWhichBoxAndWhatDraws) {
    struct Case {
        const char* box;
        const char* value;
        const char* family;
        const char* tick;
        const char* said;
    };
    const Case cases[] = {
        {"TxtHour", "1000", "oreastro", "chkOreAstronomiche", "Hour fraction: no hour lines drawn; the largest value that draws them is 75."},
        {"txt_Definition", "0.001", "eq", "ck_Equinoziale",
         "Definition: a line family was not drawn; the smallest value that draws it is 0.0121."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        TestProgram t;
        clearFamilies(t);
        tick(t, {c.tick});
        t.txt(c.box).setText(c.value);
        setRunValues(t);
        EXPECT_TRUE(runEvent([] { DrawVerticalDial(); }));
        EXPECT_TRUE(linesOf(*t.zire, c.family).empty());
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], c.said);
        // The limit itself draws.
        t.host.messages.clear();
        const std::string said = c.said;
        const std::string limit = said.substr(said.rfind(' ') + 1);
        t.txt(c.box).setText(limit.substr(0, limit.size() - 1));
        EXPECT_TRUE(runEvent([] { DrawVerticalDial(); }));
        EXPECT_TRUE(t.host.messages.empty());
        EXPECT_FALSE(linesOf(*t.zire, c.family).empty());
    }
}

} // namespace
