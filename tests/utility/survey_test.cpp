// The mirror from a surveyed light spot, checked by reflecting the sun off the
// mirror found and landing on the surveyed spot again.
#include "BoardFixture.h"

#include "common/DialState.h"
#include "common/Numbers.h"
#include "support/Reflection.h"

#include <cmath>

namespace {
struct Row {
    double lat, D, r, s, H, dec, x, z;
    double ds, izs;
};
// Spots made by reflecting the sun off a mirror of declination ds and elevation izs.
const Row kRows[] = {
    {45, 0, 0, 1, 15, 10, 0.2185225, 0.7688033, 160, 80},
    {52, 10, 0, 1.5, 10, 23, -0.0936980, 0.9407333, 170, 75},
    {45, 0, 90, 1, 30, 15, 0.2803475, -0.2013600, 20, -15},
    {40, -35, 45, 0.8, -20, 5, -0.0295597, -0.7780290, -30, -20},
    {45, 30, 0, 1, -40, -10, -2.1591706, 0.1367368, -160, 70},
};

class SurveyTest : public BoardTest {
  protected:
    void survey(const Row& w, bool horizontal = false, double tilt = -1) {
        Form& f = program.form;
        // The reflection dial's layout shows the tilt and the spot.
        for (const char* box : {"txtReclinZ", "Text_x", "Text_z"}) f.txt(box).Visible = true;
        f.txt("txtLAT").setText(NumToText(w.lat));
        f.txt("txtDecl").setText(NumToText(w.D));
        f.txt("txtReclinZ").setText(NumToText(tilt < 0 ? w.r : tilt));
        f.opt(horizontal ? "OptHorizontal" : "OptZenital").setValue(true);
        f.txt("TxtStilo").setText(NumToText(w.s));
        f.txt("txtAO").setText(NumToText(w.H));
        f.txt("txtDelta").setText(NumToText(w.dec));
        f.txt("Text_x").setText(NumToText(w.x));
        f.txt("Text_z").setText(NumToText(w.z));
        board->MirrorSpotGeometry();
    }
};

TEST_F(SurveyTest, TheSpotsOfTheTableComeFromTheirMirrors) {
    // The oracle itself: the forward reflection lands on the table's spots.
    for (const auto& w : kRows) {
        auto p = refl::spot(sungeo::Plane(w.D, w.r), w.s, sungeo::sunVector(w.lat, w.H, w.dec), refl::direction(w.ds, w.izs));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, w.x, 1e-6);
        EXPECT_NEAR(p->z, w.z, 1e-6);
    }
}

TEST_F(SurveyTest, SurveyGivesTheMirrorBack) {
    for (const auto& w : kRows) {
        SCOPED_TRACE(w.ds);
        survey(w);
        EXPECT_EQ(program.form.txt("Text_x").Text(), "ds =" + StrBare(w.ds));
        EXPECT_EQ(program.form.txt("Text_z").Text(), "izs =" + StrBare(w.izs));
        // The texts read back as 0 by the next reader.
        EXPECT_EQ(Val(program.form.txt("Text_x").Text()), 0);
        // The mirror's centre, in the board's own values (X east, Y up, Z south);
        // the mirror dial's tools keep the last Run's.
        const sungeo::Vec n = sungeo::Plane(w.D, w.r).n;
        const DialState& b = board->mDial;
        EXPECT_NEAR(b.gPointX, -w.s * n[1], 1e-6);
        EXPECT_NEAR(b.gPointY, w.s * n[2], 1e-6);
        EXPECT_NEAR(b.gPointZ, w.s * n[0], 1e-6);
        EXPECT_EQ(b.gSunDecl, w.dec); // degrees here
        EXPECT_EQ(b.gStyle, w.s);
        EXPECT_EQ(dial().gPointX, 0);
        EXPECT_EQ(dial().gStyle, 0);
    }
    // The rounded spot of the first row, and the same vertical plane typed as an inclination.
    Row rounded = kRows[0];
    rounded.x = 0.2185, rounded.z = 0.7688;
    survey(rounded);
    EXPECT_EQ(program.form.txt("Text_x").Text(), "ds = 159.997");
    EXPECT_EQ(program.form.txt("Text_z").Text(), "izs = 80");
    EXPECT_NEAR(board->mDial.gSunAz * 180 / board->mDial.gPi, 24.870, 5e-4);
    EXPECT_NEAR(board->mDial.gSunAngle * 180 / board->mDial.gPi, 52.695, 5e-4);
    // The board reads the tilt for itself: the plane the tools draw on stays
    // the last Run's.
    dial().gInclCompl = 12, dial().gReclination = 78, dial().gReclinationRad = 1.5;
    survey(kRows[0], true, 90);
    EXPECT_EQ(program.form.txt("Text_z").Text(), "izh = 10");
    EXPECT_EQ(dial().gInclCompl, 12);
    EXPECT_EQ(dial().gReclination, 78);
    EXPECT_EQ(dial().gReclinationRad, 1.5);
}

// The survey takes the plane Run draws from the panel: in the south a tilt
// typed from the horizontal turns the other way (60 from the horizontal at
// latitude -30 is the reclination -30), and a tilt the layout hides is an
// upright plane. Judged by reflecting the sun off the mirror found.
TEST_F(SurveyTest, TheSurveyTakesThePlaneRunDraws) {
    struct Case {
        bool shown;
        const char* tilt;
        double reclination; // of the plane the dial is drawn on
        const char* ds;
        const char* inclination;
    };
    const Case cases[] = {
        {true, "60", -30, "ds =-164.511", "izh = 43.509"},
        {false, "60", 0, nullptr, "izh ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Form& f = program.form;
        f.txt("txtReclinZ").Visible = c.shown;
        f.txt("Text_x").Visible = f.txt("Text_z").Visible = true;
        f.opt("OptHorizontal").setValue(true);
        const std::pair<const char*, const char*> panel[] = {{"txtLAT", "-30"},   {"txtDecl", "10"},
                                                             {"TxtStilo", "1"},   {"txtReclinZ", c.tilt},
                                                             {"Text_x", "0.3"},   {"Text_z", "0.5"}};
        for (const auto& [box, text] : panel) f.txt(box).setText(text);
        program.host.messages.clear();
        calculate({{"txtLAT", "-30"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtDay", "21"}, {"txtMonth", "6"},
                   {"txtYear", "2024"}, {"txtHH", "12"}, {"txtMM", "0"}, {"txtSS", "0"}});
        EXPECT_TRUE(program.host.messages.empty());
        const std::string dsText = f.txt("Text_x").Text(), eText = f.txt("Text_z").Text();
        if (c.ds) {
            EXPECT_EQ(dsText, c.ds);
        }
        ASSERT_EQ(eText.rfind(c.inclination, 0), 0u) << eText;
        if (std::string(c.inclination) != "izh =") {
            EXPECT_EQ(eText, c.inclination);
        }
        // The mirror found throws the sun of the report onto the spot, on the
        // plane the dial is drawn on.
        const double H = Val(f.txt("txtAO").Text()), dec = Val(f.txt("txtDelta").Text());
        const double ds = Val(dsText.substr(4)), izs = 90 - Val(eText.substr(5));
        auto p = refl::spot(sungeo::Plane(10, c.reclination), 1, sungeo::sunVector(-30, H, dec),
                            refl::direction(ds, izs));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, 0.3, 1e-4);
        EXPECT_NEAR(p->z, 0.5, 1e-4);
    }
}

TEST_F(SurveyTest, DegenerateSpotsKeepTheirBoxes) {
    // (The spot on the mirror itself needs a distance of 0, which Calculate
    // refuses by the gnomon's rule.)
    // The spot straight opposite the sun: R + S = 0 (sun at the zenith, spot straight below).
    Row z{45, 0, 90, 1, 0, 45, 0, 0, 0, 0};
    survey(z);
    EXPECT_EQ(program.form.txt("Text_x").Text(), "0");
    EXPECT_EQ(program.form.txt("Text_z").Text(), "0");
    EXPECT_NEAR(board->mDial.gSunAngle, board->mDial.gPi / 2, 1e-12); // ArcSin(1): the sun in the zenith
}

// The spot's boxes hold one number each, like every box of the panel. What a
// survey writes there ("ds = 160"), a word, two numbers or the boxes' first
// texts is no spot: Calculate answers all the rest and says in one line that
// the survey needs a spot, leaving the boxes as they stand. Where the panel
// hides the spot (every dial but the reflection dial) no spot is read and
// nothing is said.
TEST_F(SurveyTest, TheSpotBoxesHoldOneNumberEach) {
    const std::map<std::string, std::string> observation = {
        {"txtLAT", "45"},  {"txtLON", "-9"},    {"TxtFuso", "-1"}, {"txtDay", "21"}, {"txtMonth", "6"},
        {"txtYear", "2024"}, {"txtHH", "12"}, {"txtMM", "0"},    {"txtSS", "0"}};
    const std::string noSurvey = "No mirror survey: type a light spot in the panel's two boxes under dec and inc.";
    struct Case {
        bool shown;
        const char* x;
        const char* z;
        bool spot; // surveyed (where shown)
    };
    const Case cases[] = {
        {true, "x", "y", false}, // the boxes as the panel first shows them
        {true, "ds = 160", "izs = 80", false},
        {true, "0.3", "izs = 80", false},
        {true, "abc", "0.5", false},
        {true, "0.3", "0.5 0.2", false},
        {true, "0.3", "1e999", false},
        {true, "0.3", "0.5", true},
        {true, " ", "0.5", true}, // an empty box is 0, as everywhere on the panel
        {false, "abc", "ds = 160", false},
    };
    const Row& w = kRows[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " | " + c.z);
        Form& f = program.form;
        program.host.messages.clear();
        board->txt("txtResult").setText("");
        f.txt("txtReclinZ").Visible = true;
        f.txt("Text_x").Visible = f.txt("Text_z").Visible = c.shown;
        const std::pair<const char*, std::string> panel[] = {
            {"txtLAT", "45"}, {"txtDecl", NumToText(w.D)}, {"txtReclinZ", NumToText(w.r)}, {"TxtStilo", NumToText(w.s)},
            {"txtAO", "1"},   {"txtDelta", "2"},          {"Text_x", c.x},                  {"Text_z", c.z}};
        for (const auto& [box, text] : panel) f.txt(box).setText(text);
        const std::string& report = calculate(observation);
        EXPECT_TRUE(program.host.messages.empty());
        // The sun's place is answered whatever the spot holds.
        EXPECT_NE(report.find("\r\ndeclination of the sun:  23.4350\r\n"), std::string::npos) << report;
        EXPECT_EQ(f.txt("txtDelta").Text(), " 23.435");
        EXPECT_EQ(report.find(noSurvey) != std::string::npos, c.shown && !c.spot) << report;
        if (!c.spot) {
            EXPECT_EQ(f.txt("Text_x").Text(), c.x);
            EXPECT_EQ(f.txt("Text_z").Text(), c.z);
            continue;
        }
        // The mirror found throws the report's sun onto the spot typed.
        const double H = Val(f.txt("txtAO").Text()), dec = Val(f.txt("txtDelta").Text());
        const std::string ds = f.txt("Text_x").Text(), e = f.txt("Text_z").Text();
        ASSERT_EQ(ds.rfind("ds =", 0), 0u) << ds;
        ASSERT_EQ(e.rfind("izs =", 0), 0u) << e;
        auto p = refl::spot(sungeo::Plane(w.D, w.r), w.s, sungeo::sunVector(45, H, dec),
                            refl::direction(Val(ds.substr(4)), Val(e.substr(5))));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, Val(c.x), 1e-4);
        EXPECT_NEAR(p->z, 0.5, 1e-4);
    }
}
} // namespace
