// The report's first half: place, plane, style triangle, plane-dial data and
// the vertical equivalent dial, checked against a vector model of the dial.
#include "Oracle.h"
#include "ReportFixture.h"

#include "common/Failure.h"
#include "report/ReportText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace rt;
using oracle::deg;
using oracle::rad;

// Labels of the lines in order (each line must start with its label).
void expectLabels(const std::vector<Line>& lines, const std::vector<std::string>& labels, size_t from = 0) {
    ASSERT_GE(lines.size(), from + labels.size());
    for (size_t k = 0; k < labels.size(); ++k)
        EXPECT_EQ(lines[from + k].text.substr(0, labels[k].size()), labels[k]) << "line " << from + k;
}

const std::vector<std::string> kPlaneDial = {
    "T R I A N G L E ", "Style: hypotenuse ", "Perpendicular style: cathetus ", "Distance Foot Center: cathetus  ",
    " ", " ", "Style elevation  ", "Substyle distance  : ", "Center coordinates  : ",
    "Angle between max slope line and noon  : ", "substyle hour angle : ", "Substyle hour = ",
    "Corrected in longitude Substyle hour = ", "horizontal hour:    ", "vertical hour:    ",
    "longitude correction:    ", "substyle longitude = ", "horizon ordinate:    ", "", "Equivalent horizontal dial : ",
    "Latitude f0  ", "Longitude ", "Longitude ", "Longitude ", ""};

TEST(ReportLines, OrderAndGatesOfEachDialType) {
    struct Case {
        const char* type;
        int16_t flag;
        double recl;
        std::vector<std::string> head; // the lines before the plane-dial block or the day lengths
        bool planeDial;
    };
    const std::vector<Case> cases = {
        {"mnuVertSph", 1, 0, {"DATA: ", "Latitude 45\u00B0", "Longitude 7\u00B0", "Declination 20\u00B0", "Reclination 0\u00B0", "Inclination 90\u00B0"}, true},
        // The lines 5 and 6 come after the place lines or, without the flag, inside the plane-dial block.
        {"mnuUni", 0, 30, {"DATA: ", "Latitude 45\u00B0", "Longitude 7\u00B0", "Declination 20\u00B0", "Reclination 30\u00B0", "Inclination 60\u00B0", "T R I A N G L E "}, true},
        {"mnuCCs", 0, 0, {"DATA: ", "Latitude 45\u00B0", "Longitude 7\u00B0", "Declination 20\u00B0", "Shortest day:    "}, false},
        // The diagram has no longitude (its layout hides the box).
        {"mnuDia", 1, 30, {"DATA: ", "Latitude 45\u00B0", "Declination 20\u00B0", "Reclination 30\u00B0", "Inclination 60\u00B0", "Shortest day:    "}, false},
        {"mnuMirror", 1, 30, {"DATA: ", "Latitude 45\u00B0", "Longitude 7\u00B0", "Declination 20\u00B0", "Reclination 30\u00B0", "Inclination 60\u00B0", "Shortest day:    "}, false},
        // A horizontal plane writes no declination.
        {"mnuUni", 1, 90, {"DATA: ", "Latitude 45\u00B0", "Longitude 7\u00B0", "Reclination 90\u00B0", "Inclination 0\u00B0", "T R I A N G L E "}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(45, 20, c.recl, 7);
        p.run(c.type, c.flag);
        const auto lines = p.data();
        expectLabels(lines, c.head);
        if (c.planeDial) {
            const size_t at = c.head.back() == "T R I A N G L E " ? c.head.size() - 1 : c.head.size();
            expectLabels(lines, kPlaneDial, at);
        } else {
            EXPECT_FALSE(find(lines, "T R I A N G L E "));
        }
        EXPECT_TRUE(find(lines, "Shortest day:    "));
    }
}

TEST(ReportLines, HeadingSitsTenMetresFromTheLeftEdge) {
    ReportProgram p;
    p.place(45, 0);
    p.run();
    p.data();
    const TextRecord& first = p.zire->TextRecords().front();
    EXPECT_EQ(first.Text.substr(0, 6), "DATA: ");
    EXPECT_EQ(first.X1, 10 - p.zire->ShiftX());
    EXPECT_EQ(first.Y1, -p.zire->ShiftY());
    // Every line is recorded, cut or padded to 100 characters.
    for (const auto& t : p.zire->TextRecords()) EXPECT_EQ(report::textWidth(t.Text), 100u);
}

// Plane data against the vector model, over walls and tilted planes. Values
// are floors (one unit below allowed), so the tolerance is one unit of the
// last decimal plus the stored pi's relative error.
TEST(ReportPlaneData, AgreesWithTheVectorModel) {
    struct Case {
        double lat, D, recl;
        const char* type;
    };
    const Case cases[] = {
        {45, 0, 0, "mnuVertSph"},  {45, 30, 0, "mnuVertSph"}, {45, -60, 0, "mnuVertSph"},
        {52, 75, 0, "mnuVertSph"}, {45, 120, 0, "mnuVertSph"}, {45, -150, 0, "mnuVertSph"},
        {45, 30, 30, "mnuUni"},    {45, -60, 30, "mnuUni"},    {30, 15, -20, "mnuUni"},
        {60, -100, 45, "mnuUni"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(c.lat, c.D, c.recl);
        p.run(c.type);
        const auto lines = p.data();
        const oracle::Dial pl(c.lat, c.D, c.recl);
        auto near = [](double got, double want, double unit) {
            EXPECT_NEAR(got, want, unit * 1.01 + 2e-7 * std::abs(want));
        };
        const double sE = pl.styleSine();
        near(number(lines, "Style elevation  "), deg(std::asin(sE)), 1e-5);
        near(number(lines, "Style: hypotenuse "), std::abs(1 / sE), 1e-5);
        near(number(lines, "Distance Foot Center: cathetus  "), std::sqrt(1 / (sE * sE) - 1), 1e-5);
        const auto [xc, yc] = pl.centre();
        const auto centre = numbers(after(lines, "Center coordinates  : "));
        ASSERT_EQ(centre.size(), 2u);
        near(centre[0], xc, 1e-5);
        near(centre[1], yc, 1e-5);
        near(number(lines, "Substyle distance  : "), deg(std::atan2(-xc, yc)), 1e-5);
        const double H = pl.hourAngle(pl.plane.n);
        near(number(lines, "substyle hour angle : "), deg(H), 1e-5);
        near(number(lines, "Substyle hour = "), 12 + deg(H) / 15, 1e-5);
        // Horizontal and vertical hours: hour angles of the plane's axes, modulo 12 h.
        auto mod12 = [](double v) { return std::remainder(v, 12.0); };
        EXPECT_NEAR(mod12(number(lines, "horizontal hour:    ") - 12 - deg(pl.hourAngle(pl.plane.x)) / 15), 0, 2e-5);
        EXPECT_NEAR(mod12(number(lines, "vertical hour:    ") - 12 - deg(pl.hourAngle(pl.plane.y)) / 15), 0, 2e-5);
        // The noon line is the plane's trace of the meridian plane, square to the
        // plane's normal and to the west.
        const oracle::Vec noon = oracle::westOf(pl.plane.n, pl.w);
        const double noonAngle = deg(std::atan(oracle::dot(noon, pl.plane.x) / oracle::dot(noon, pl.plane.y)));
        EXPECT_NEAR(std::abs(number(lines, "Angle between max slope line and noon  : ")), std::abs(noonAngle), 1.01e-4);
        near(number(lines, "Latitude f0  "), deg(std::asin(sE)), 0.5e-5);
        near(number(lines, "Longitude ", *find(lines, "Latitude f0  ")), deg(H), 0.5e-5);
    }
}

TEST(ReportPlaneData, Anchors) {
    struct Case {
        double lat, D, recl;
        const char* type;
        std::vector<std::pair<std::string, std::string>> lines;
    };
    const Case cases[] = {
        {45, 0, 0, "mnuVertSph",
         {{"Style elevation  ", "-45\u00B0"}, {"Center coordinates  : ", " 0     1"}, {"Style: hypotenuse ", "1.41421"},
          {"Distance Foot Center: cathetus  ", "1"}, {"Substyle hour = ", "12 h"}, {"horizontal hour:    ", "18 h"},
          {"vertical hour:    ", "12 h"}, {"Substyle distance  : ", "0\u00B0"}}},
        // A north wall's elevation is a floor just below 45, and its substyle
        // at midnight is the half turn the declinations just below 180 give.
        {45, 180, 0, "mnuVertSph", {{"Style elevation  ", "44.99999\u00B0"}, {"Longitude 12h ", "0' 0 ''"}}},
        {45, 30, 0, "mnuVertSph",
         {{"Center coordinates  : ", "-0.57736     1.1547"}, {"Substyle distance  : ", "26.56505\u00B0"},
          {"substyle hour angle : ", "39.23152\u00B0"}, {"Substyle hour = ", "14.61543 h"},
          {"horizontal hour:    ", "7.48051 h"}}},
        {45, 30, 30, "mnuUni",
         {{"Center coordinates  : ", "-2.00001     5.19615"}, {"Angle between max slope line and noon  : ", " 16.1021\u00B0"}}},
        // The equator with a vertical wall facing south: the style points at
        // the south pole (ArcSin(-1) is 3 pi / 2, printed as the -90 it is).
        {0, 0, 0, "mnuVertSph", {{"Style elevation  ", "-90\u00B0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(c.lat, c.D, c.recl);
        p.run(c.type);
        const auto lines = p.data();
        for (const auto& [label, value] : c.lines) EXPECT_EQ(after(lines, label), value) << label;
    }
    // A floor of 9.384570...
    ReportProgram p;
    p.place(45, 30, 30);
    p.run("mnuUni");
    const double vh = number(p.data(), "vertical hour:    ");
    EXPECT_LE(vh, 9.38457);
    EXPECT_GE(vh, 9.38456);
}

TEST(ReportPlaneData, GuardedPlanesWriteTheirFixedTexts) {
    // A wall facing due west holds the polar axis: the style is parallel to it.
    {
        ReportProgram p;
        p.place(45, 90);
        p.run();
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "Style: hypotenuse "), "infinite");
        EXPECT_EQ(after(lines, "Distance Foot Center: cathetus  "), "infinite");
        EXPECT_EQ(after(lines, "Center coordinates  : "), "at infinity");
        // One blank line instead of two after the cathetus.
        const size_t k = *find(lines, "Distance Foot Center: cathetus  ");
        EXPECT_EQ(lines[k + 1].text, " ");
        EXPECT_EQ(lines[k + 2].text.substr(0, 17), "Style elevation  ");
        EXPECT_EQ(after(lines, "Style elevation  "), "0\u00B0");
        EXPECT_EQ(after(lines, "Latitude f0  "), "0\u00B0");
        // The noon angle is the substyle angle in degrees when there is no centre.
        EXPECT_EQ(after(lines, "Angle between max slope line and noon  : "), "45\u00B0");
    }
    // A horizontal plane: no declination line, the substyle on the meridian.
    {
        ReportProgram p;
        p.place(45, 40, 90);
        p.run("mnuUni");
        const auto lines = p.data();
        EXPECT_FALSE(find(lines, "Declination "));
        EXPECT_EQ(after(lines, "Substyle distance  : "), "0\u00B0");
        EXPECT_EQ(after(lines, "substyle hour angle : "), "0\u00B0");
        EXPECT_EQ(after(lines, "Substyle hour = "), "12 h");
        EXPECT_EQ(after(lines, "vertical hour:    "), "12 h");
        EXPECT_EQ(after(lines, "Style elevation  "), "45\u00B0");
    }
}

// The report reads the plane Run worked out: every entry of the flat dial's
// horizontal plate reports the upward plate in the hemisphere's own sense, a
// southern one as typed from the horizontal ("H" 0: -90 from the vertical).
// The southern flat Run is refused by its engine; the plane stays as Run set it.
TEST(ReportPlaneData, TheFlatHorizontalPlateInEachHemisphere) {
    struct Case {
        double lat;
        const char* tilt;
        bool fromHorizontal;
        const char* reclination;
    };
    const Case cases[] = {
        {-45, "0", true, "-90\u00B0"}, {-45, "-90", false, "-90\u00B0"}, {-45, "90", false, "-90\u00B0"},
        {-45, "270", false, "-90\u00B0"}, {45, "0", true, "90\u00B0"},   {45, "-90", false, "90\u00B0"},
        {45, "90", false, "90\u00B0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << (c.fromHorizontal ? " H " : " Z ") << c.tilt);
        ReportProgram p;
        p.place(c.lat, 0);
        p.txt("txtReclinZ").setText(c.tilt);
        p.window.opt(c.fromHorizontal ? "OptHorizontal" : "OptZenital").click();
        p.run("mnuUni", 1);
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "Reclination "), c.reclination);
        EXPECT_EQ(after(lines, "Inclination "), "0\u00B0");
        EXPECT_EQ(p.txt("txtReclinZ").Text(), c.tilt);
        // Data leaves the plane as it found it.
        EXPECT_EQ(dial().gInclCompl, 0);
        EXPECT_EQ(dial().gReclination, c.lat < 0 ? -90 : 90);
    }
}

// Data describes the dial the last accepted Run drew: the place, the zone and
// the latitude typed since count from the next Run, and the boxes keep them.
TEST(ReportPlaneData, ValuesOfTheLastAcceptedRunNotThePanelNow) {
    ReportProgram p;
    p.place(45, 0);
    p.txt("txtReclinZ").setText("30"); // hidden on a vertical dial: not used
    p.run();
    dial().gHorizonY = -0.25;
    const auto accepted = p.data();
    p.txt("txtLAT").setText("50");
    p.txt("txtLON").setText("-12.5");
    p.txt("TxtFuso").setText("-1");
    const auto lines = p.data();
    EXPECT_EQ(after(lines, "Latitude "), "45\u00B0");
    EXPECT_EQ(after(lines, "Longitude "), "0\u00B0");
    EXPECT_EQ(after(lines, "Style elevation  "), "-45\u00B0");
    EXPECT_EQ(after(lines, "Reclination "), "0\u00B0");
    EXPECT_EQ(after(lines, "Inclination "), "90\u00B0");
    EXPECT_EQ(after(lines, "horizon ordinate:    "), "-0.25 m");
    ASSERT_EQ(lines.size(), accepted.size());
    for (size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(lines[k].text, accepted[k].text);
    EXPECT_EQ(p.txt("txtLAT").Text(), "50");
    // The next Run takes them.
    p.run();
    const auto next = p.data();
    EXPECT_EQ(after(next, "Latitude "), "50\u00B0");
    EXPECT_EQ(after(next, "Longitude "), "-12.5\u00B0");
    EXPECT_EQ(after(next, "longitude correction:    "), "10 m");
}

TEST(ReportPlaneData, ColoursOfTheTriangle) {
    ReportProgram p;
    p.place(45, 0);
    p.run();
    const auto lines = p.data();
    EXPECT_EQ(lines[*find(lines, "Style: hypotenuse ")].color, Palette16(9));
    EXPECT_EQ(lines[*find(lines, "Perpendicular style: cathetus ")].color, Palette16(13));
    EXPECT_EQ(lines[*find(lines, "Distance Foot Center: cathetus  ")].color, Palette16(14));
    EXPECT_EQ(lines[*find(lines, "Style elevation  ")].color, Palette16(7));
    EXPECT_EQ(lines[*find(lines, "Shortest day:    ")].color, RGB(255, 255, 255));
}

TEST(ReportPlaneData, SignOfASubstyleLessThanAnHourBeforeNoon) {
    ReportProgram p;
    p.place(45, -10);
    p.run();
    const auto lines = p.data();
    const size_t k = *find(lines, "Equivalent horizontal dial : ");
    EXPECT_EQ(lines[k + 4].text, "Longitude -0h 56' 0 ''");
}

TEST(ReportPlaneData, PlaneFacingSouthLeaningForwardBeyondTheLatitude) {
    ReportProgram p;
    p.place(45, 0, -60);
    p.run("mnuUni");
    const auto lines = p.data();
    EXPECT_EQ(after(lines, "substyle hour angle : "), "180\u00B0");
    EXPECT_EQ(after(lines, "Substyle hour = "), "24 h");
    // The vector model agrees: the normal faces the midnight side of the sky.
    const oracle::Dial pl(45, 0, -60);
    EXPECT_NEAR(std::abs(deg(pl.hourAngle(pl.plane.n))), 180, 1e-9);
}

// The vertical equivalent dial: the place whose zenith is the plane's up axis.
TEST(ReportEquivalentDial, AgreesWithTheVectorModel) {
    struct Case {
        double lat, D, recl;
        double f1, d1, lambda; // the anchors
    };
    const Case cases[] = {
        {45, 30, 30, 66.71627, 63.43495, -39.23152},
        {45, -60, 30, 52.10607, -94.42304, 44.82962},
        {10, -15, -15, -4.50067, -165.18639, NAN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.D) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(c.lat, c.D, c.recl);
        p.run("mnuUni");
        const auto lines = p.data();
        const double f1 = number(lines, "latitude f1 =  "), d1 = number(lines, "declination d1 =  ");
        EXPECT_NEAR(f1, c.f1, 0.6e-5);
        EXPECT_NEAR(d1, c.d1, 0.6e-5);
        if (!std::isnan(c.lambda)) {
            EXPECT_NEAR(number(lines, "longitude lambda =  "), c.lambda, 0.6e-5);
        }
        // The model: zenith y, the place's north toward the pole in its horizon.
        const oracle::Dial pl(c.lat, c.D, c.recl);
        const oracle::Vec up = pl.plane.y;
        EXPECT_NEAR(f1, deg(std::asin(oracle::dot(up, pl.p))), 1e-5);
        if (c.lat > 20) {
            EXPECT_NEAR(number(lines, "longitude lambda =  "), deg(pl.hourAngle(up)), 1e-5);
            oracle::Vec north = sungeo::add(pl.p, sungeo::mul(-oracle::dot(pl.p, up), up));
            north = sungeo::mul(1 / sungeo::norm(north), north);
            const oracle::Vec west = oracle::westOf(up, north);
            EXPECT_NEAR(d1, deg(std::atan2(oracle::dot(pl.plane.n, west), -oracle::dot(pl.plane.n, north))), 1e-5);
        }
        EXPECT_EQ(lines[*find(lines, "latitude f1 =  ")].color, RGB(235, 105, 18));
        EXPECT_EQ(lines[*find(lines, "Vertical equivalent dial :") - 1].text, "");
        EXPECT_TRUE(find(lines, "select ST Zone = 0"));
    }
}

TEST(ReportEquivalentDial, HorizontalPlaneAndThePole) {
    {
        ReportProgram p;
        p.place(45, 0, 90);
        p.run("mnuUni");
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "latitude f1 =  "), "45\u00B0");
        EXPECT_EQ(after(lines, "declination d1 =  "), "180\u00B0");
        EXPECT_EQ(after(lines, "reclination =  0"), "\u00B0");
        EXPECT_EQ(after(lines, "height of the style  =  "), "45\u00B0");
        EXPECT_EQ(lines[*find(lines, "Shortest day:    ")].color, kWhite);
    }
    // The flat dial draws -90 as the upward plane of 90: its report is the same,
    // line for line, in both layouts of the place lines.
    for (int16_t flag : {0, 1}) {
        auto report = [flag](double recl) {
            ReportProgram p;
            p.place(45, 10, recl, 7);
            p.run("mnuUni", flag);
            std::vector<std::string> texts;
            for (const auto& l : p.data()) texts.push_back(l.text);
            return texts;
        };
        const auto up = report(90);
        EXPECT_EQ(report(-90), up) << "flag " << flag;
        ASSERT_TRUE(std::find(up.begin(), up.end(), "height of the style  =  45\u00B0") != up.end());
    }
    {
        // South-facing reclining plane.
        ReportProgram p;
        p.place(45, 0, 30);
        p.run("mnuUni");
        const auto lines = p.data();
        EXPECT_EQ(after(lines, "latitude f1 =  "), "75\u00B0");
        EXPECT_EQ(after(lines, "declination d1 =  "), "0\u00B0");
        EXPECT_EQ(after(lines, "longitude lambda =  "), "0\u00B0");
    }
    {
        // A typed latitude of 90 on a reclining plane ends the report after the plane data.
        ReportProgram p;
        p.place(90, 10, 30);
        p.run("mnuUni");
        const auto lines = p.data();
        EXPECT_EQ(lines.back().text, "");
        EXPECT_TRUE(find(lines, "Latitude f0  "));
        EXPECT_FALSE(find(lines, "Vertical equivalent dial :"));
        EXPECT_FALSE(find(lines, "Shortest day:    "));
    }
}

// Planes whose equivalent wall faces a hair from due south (its cosine a
// hair from 1) or whose equivalent place is a pole (its sine 1): rounding may
// put either a hair past 1, and the report still goes on to its end, line for
// line as the planes beside it, with the equivalent place the model gives.
TEST(ReportEquivalentDial, AHairFromItsBoundGoesOnToTheEnd) {
    struct Case {
        double lat, D, recl;
    };
    const Case cases[] = {{45, -0.0001, -0.0001}, {45, 0.0001, -0.0001}, {45, 1e-6, -1e-6},
                          {45, 1e-8, -30},        {3.4, 0, 86.6},         {5.29, 0, 84.71}};
    // The labels of the lines from the equivalent dial on, numbers left out.
    auto labels = [](const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (size_t k = find(lines, "Vertical equivalent dial :").value_or(lines.size()); k < lines.size(); ++k)
            out.push_back(lines[k].text.substr(0, lines[k].text.find_first_of("-0123456789\u00B1")));
        return out;
    };
    auto report = [](double lat, double D, double recl) {
        ReportProgram p;
        p.place(lat, D, recl);
        p.run("mnuUni");
        return p.data();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.D << " " << c.recl);
        const auto lines = report(c.lat, c.D, c.recl);
        if (!find(lines, "select ST Zone = 0")) {
            ADD_FAILURE() << "the report ends early";
            continue;
        }
        EXPECT_TRUE(find(lines, "Longest day:"));
        EXPECT_TRUE(find(lines, "Sun's declination = "));
        const oracle::Dial pl(c.lat, c.D, c.recl);
        const oracle::Vec up = pl.plane.y;
        EXPECT_NEAR(number(lines, "latitude f1 =  "), deg(std::asin(std::min(1.0, oracle::dot(up, pl.p)))), 1e-5);
        if (c.D != 0) {
            oracle::Vec north = sungeo::add(pl.p, sungeo::mul(-oracle::dot(pl.p, up), up));
            north = sungeo::mul(1 / sungeo::norm(north), north);
            const oracle::Vec west = oracle::westOf(up, north);
            EXPECT_NEAR(number(lines, "declination d1 =  "),
                        deg(std::atan2(oracle::dot(pl.plane.n, west), -oracle::dot(pl.plane.n, north))), 1e-3);
        }
        // The plane beside it: turned and tilted a little further from the bound.
        const double off = c.D == 0 ? 0 : 1e-4 * (c.D < 0 ? -1 : 1);
        EXPECT_EQ(labels(lines), labels(report(c.lat, c.D + off, c.recl + (c.D == 0 ? -1e-4 : 1e-4 * (c.recl < 0 ? -1 : 1)))));
    }
}

// Whatever the panel holds, the report ends normally or stops at a step it
// cannot compute: nothing escapes the button, nothing non-finite is written.
TEST(ReportLines, HostilePanelValues) {
    struct Case {
        const char* box;
        const char* text;
    };
    const Case cases[] = {{"txtLAT", "90"},       {"txtLAT", "-90"},      {"txtLAT", "0"},       {"txtLAT", "1e300"},
                          {"txtDecl", "90"},      {"txtDecl", "-180"},    {"txtDecl", "1e300"},  {"txtReclinZ", "90"},
                          {"txtReclinZ", "-90"},  {"txtReclinZ", "1e9"},  {"TxtStilo", "0"},     {"TxtStilo", "-1"},
                          {"TxtStilo", "1e300"},  {"TxtHour", "0.001"},   {"TxtHour", "1e-300"}, {"x1txt", "1e300"},
                          {"txtLON", "1e300"},    {"TxtFuso", "-1e300"},  {"TxtRadius", "-1"},   {"txtLineofdeclination", "90"},
                          {"txtLineofdeclination", "-1e300"}};
    for (const char* type : {"mnuVertSph", "mnuUni", "mnuCCs"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.box + " " + c.text);
            ReportProgram p;
            p.place(45, 20, std::string(type) == "mnuUni" ? 30 : 0);
            p.chk("ckFunction").setValue(1);
            p.txt("TxtHour").Change = nullptr;
            p.txt(c.box).setText(c.text);
            p.run(type, std::string(type) == "mnuCCs" ? 0 : 1);
            std::vector<Line> lines;
            EXPECT_NO_THROW(lines = p.data());
            // A latitude or gnomon Run would refuse is refused by Data too, with
            // one message and no line written.
            const std::string box = c.box, text = c.text;
            const bool refused = (box == "txtLAT" && text == "1e300") || (box == "TxtStilo" && text != "1e300");
            EXPECT_EQ(lines.empty(), refused);
            if (refused) {
                ASSERT_FALSE(p.host.messages.empty());
                EXPECT_NE(p.host.messages.back().find(" is refused; "), std::string::npos);
            }
            for (const auto& l : lines) {
                EXPECT_EQ(l.text.find("nan"), std::string::npos) << l.text;
                EXPECT_EQ(l.text.find("NaN"), std::string::npos) << l.text;
            }
            for (const auto& t : p.zire->TextRecords()) {
                EXPECT_TRUE(std::isfinite(t.X1) && std::isfinite(t.Y1));
            }
            for (const auto& s : p.zire->ShapeRecords()) EXPECT_TRUE(std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2));
        }
    }
}

TEST(ReportLines, PressingTwiceWritesTheReportAgain) {
    ReportProgram p;
    p.place(45, 0);
    p.run();
    const auto first = p.data();
    const auto second = p.data();
    EXPECT_EQ(texts(first), texts(second));
    EXPECT_EQ(p.zire->TextRecords().size(), 2 * first.size());
    EXPECT_EQ(p.zire->TextRecords()[first.size()].Y1, p.zire->TextRecords()[0].Y1);
}
} // namespace

// Exact typed values read as their neighbours: the equivalent dial's lambda at
// a declination of 180 or a plane turned upside down (where the stored pi
// gives tan 180 of the wrong sign), the horizontal hour on the equator and
// the inclination printed within a half turn either side.
TEST(ReportEquivalentDial, ExactHalfTurnsAgreeWithTheVectorModel) {
    struct Case {
        double lat, D, recl;
    };
    for (const Case c : {Case{45, 20, 180}, Case{45, -20, 180}, Case{45, 180, 30}, Case{45, -180, 30},
                         Case{45, 180, 150}, Case{45, 180, 120}, Case{30, -180, -40},
                         // A plane facing due south or north whose up axis has
                         // turned past the pole (or the zenith past the meridian).
                         Case{40, 0, 80}, Case{4.0031, 0, 87.676}, Case{51.8767, 0, 300}, Case{61.6151, 0, 81.852},
                         Case{33.8721, 180, -132.809}, Case{45, 0, 30}, Case{45, 0, 180}, Case{45, 180, 180},
                         // Upside down, a hair from a meridian.
                         Case{45, 0.001, 180}, Case{45, -0.0001, 180}, Case{45, 0.01, -180}}) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(c.lat, c.D, c.recl);
        p.run("mnuUni");
        const auto lines = p.data();
        // The report goes on to the day lengths.
        EXPECT_TRUE(find(lines, "Shortest day:    "));
        const oracle::Dial pl(c.lat, c.D, c.recl);
        const oracle::Vec up = pl.plane.y;
        const double want = deg(pl.hourAngle(up));
        EXPECT_NEAR(std::remainder(number(lines, "longitude lambda =  ") - want, 360.0), 0, 1e-5);
        // The wall's declination in the equivalent place, counted from the
        // south there, from the north at a southern one.
        oracle::Vec north = sungeo::add(pl.p, sungeo::mul(-oracle::dot(pl.p, up), up));
        north = sungeo::mul(1 / sungeo::norm(north), north);
        const oracle::Vec west = oracle::westOf(up, north);
        const double f1 = deg(std::asin(oracle::dot(up, pl.p)));
        double d1 = deg(std::atan2(oracle::dot(pl.plane.n, west), -oracle::dot(pl.plane.n, north)));
        if (f1 < 0) d1 = std::copysign(180 - std::abs(d1), d1);
        EXPECT_NEAR(std::remainder(number(lines, "declination d1 =  ") - d1, 360.0), 0, 1e-3);
    }
}

TEST(ReportPlaneDial, ExactValuesPrintAsTheirNeighbours) {
    // On the equator a wall's horizontal line is both 6 h and 18 h (any
    // horizontal direction has an hour angle of a right angle there): the
    // report takes the latitudes above 0, as the neighbouring 0.0001 says.
    for (double D : {20.0, -20.0, 160.0, -110.0}) {
        auto hour = [&](double lat) {
            ReportProgram p;
            p.place(lat, D);
            p.run("mnuVertSph");
            return number(p.data(), "horizontal hour:    ");
        };
        const oracle::Dial pl(0, D, 0);
        EXPECT_NEAR(std::remainder(hour(0) - 12 - deg(pl.hourAngle(pl.plane.x)) / 15, 12.0), 0, 1e-5) << D;
        EXPECT_NEAR(hour(0), hour(1e-4), 1e-3) << D;
    }
    // A plane reclined a hair beyond a half turn is inclined a hair beyond -90.
    for (const auto& [recl, want] : {std::pair{-179.9999, "-90.0001\u00B0"}, std::pair{180.0, "-90\u00B0"},
                                     std::pair{-170.0, "-100\u00B0"}, std::pair{170.0, "-80\u00B0"}}) {
        ReportProgram p;
        p.place(45, 20, recl);
        p.run("mnuUni");
        EXPECT_EQ(after(p.data(), "Inclination "), want) << recl;
    }
}

// The number a field of the listing starts with (a sign may lead it; a word
// such as "infinite" is no number, whatever strtod makes of it).
static bool numericToken(std::string tok, double& v) {
    if (tok.rfind("\u00B1", 0) == 0) tok = tok.substr(2);
    if (tok.empty() || std::string("+-.0123456789").find(tok[0]) == std::string::npos) return false;
    v = std::strtod(tok.c_str(), nullptr);
    return true;
}

// A value at infinity reads as a word, never "inf", "nan" or a huge number.
TEST(ReportLines, ValuesAtInfinityAreWords) {
    struct Case {
        const char* type;
        double lat, D, recl, horizonY;
        std::vector<std::pair<const char*, const char*>> lines; // label, the text after it
    };
    const Case cases[] = {
        // A wall facing due west holds the polar axis: no centre, no noon line.
        {"mnuVertSph", 45, 90, 0, 0,
         {{"Style: hypotenuse ", "infinite"}, {"Distance Foot Center: cathetus  ", "infinite"}, {"Center coordinates  : ", "at infinity"}}},
        // A horizontal plate has no horizon line (the flat engine leaves a huge ordinate).
        {"mnuUni", 45, 10, 90, -487558890.28215,
         {{"horizon ordinate:    ", "at infinity"}, {"ordinate of horizon =  ", "at infinity"}}},
        {"mnuUni", 45, 0, 45, 0, {{"Style: hypotenuse ", "infinite"}}},
        // The noon line parallel to the vertical edges, the equinoctial line to the horizontal ones.
        {"mnuVertSph", 45, 20, 0, 0, {}},
        {"mnuVertSph", 45, 0, 0, 0, {}},
    };
    auto huge = [](const std::string& tok) {
        double v = 0;
        return numericToken(tok, v) && std::abs(v) >= 1e9;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.D) + " " + std::to_string(c.recl));
        ReportProgram p;
        p.place(c.lat, c.D, c.recl);
        p.chk("ckFunction").setValue(1);
        p.run(c.type, 1, c.horizonY);
        const auto lines = p.data();
        for (const auto& [label, text] : c.lines) EXPECT_EQ(after(lines, label), text) << label;
        size_t words = 0;
        for (const auto& l : lines) {
            for (const auto& tok : fields(l.text)) {
                EXPECT_TRUE(tok != "inf" && tok != "inf." && tok.find("nan") == std::string::npos) << l.text;
                EXPECT_FALSE(huge(tok)) << l.text;
                words += tok == "none" || tok == "infinite" || tok == "infinity";
            }
        }
        EXPECT_GT(words, 0u);
    }
}

// The equator reports, hour tables included, as the latitude just north of it.
TEST(ReportPlaneDial, TheEquatorReportsAsJustNorthOfIt) {
    auto report = [](double lat, double D) {
        ReportProgram p;
        p.place(lat, D);
        p.txt("TxtStilo").setText("0.184");
        p.chk("ckFunction").setValue(1);
        p.run("mnuVertSph");
        return p.data();
    };
    // Two texts agree when their words agree and their numbers lie within
    // what a ten-thousandth of a degree moves them (or a rounding to two
    // decimals turns), or both run off far away (a line almost parallel to
    // another meets it far off, or not at all).
    auto agree = [&](const std::string& a, const std::string& b) {
        const auto fa = fields(a), fb = fields(b);
        if (fa.size() != fb.size()) return false;
        for (size_t k = 0; k < fa.size(); ++k) {
            double x = 0, y = 0;
            const bool nx = numericToken(fa[k], x), ny = numericToken(fb[k], y);
            if (nx && ny) {
                if (std::abs(x - y) > 0.011 + 1e-3 * std::abs(y) && !(std::abs(x) > 1e4 && std::abs(y) > 1e4)) return false;
            } else if (!nx && ny) {
                if ((fa[k] != "none" && fa[k] != "infinite") || std::abs(y) < 1e3) return false;
            } else if (fa[k] != fb[k]) {
                return false;
            }
        }
        return true;
    };
    for (double D : {21.05, -29.168, -121.04, -140.517, 90.0, -90.0}) {
        SCOPED_TRACE(D);
        const auto exact = report(0, D), north = report(1e-4, D);
        ASSERT_EQ(exact.size(), north.size());
        EXPECT_TRUE(find(exact, "Equinoxial coordinates of the hours."));
        for (size_t k = 0; k < exact.size(); ++k) {
            // Times are truncated to the second: 12h 0' 0 '' beside 11h 59' 59 ''.
            if (exact[k].text.find("''") != std::string::npos) continue;
            EXPECT_TRUE(agree(exact[k].text, north[k].text)) << exact[k].text << " | " << north[k].text;
        }
    }
}

TEST(ReportPlaneDial, APlateSquareToTheStyleOnTheEquatorReportsAsJustNorth) {
    // On the equator a plate facing due south or north, upright or turned a
    // half turn (reclination 180, "H" 270), holds the style square to it: the
    // centre is the foot and the substyle's angles have no value of their
    // own. They are those the vector model gives a hair north: the substyle
    // from the foot to the centre, the hour angle of the plane's normal.
    for (const auto& [D, recl] : {std::pair{180.0, 180.0}, {0.0, 180.0}, {180.0, 0.0}, {0.0, 0.0}}) {
        SCOPED_TRACE(::testing::Message() << "D " << D << ", reclination " << recl);
        ReportProgram p;
        p.place(0, D, recl);
        p.run("mnuUni");
        const auto lines = p.data();
        const oracle::Dial pl(1e-6, D, recl);
        const auto [xc, yc] = pl.centre();
        const double H = deg(pl.hourAngle(pl.plane.n));
        auto turns = [](double a, double b) { return std::abs(std::remainder(a - b, 360.0)); };
        EXPECT_LT(turns(number(lines, "Substyle distance  : "), deg(std::atan2(-xc, yc))), 1e-5);
        EXPECT_LT(turns(number(lines, "substyle hour angle : "), H), 1e-5);
        EXPECT_LT(turns(15 * number(lines, "Substyle hour = "), 180 + H), 1e-4);
        EXPECT_LT(turns(number(lines, "Longitude ", *find(lines, "Latitude f0  ")), H), 1e-5);
    }
}
