// Inputs that no dial can have: Run refuses them with one message naming the
// box, the value and the range, and draws nothing.
#include "AppFixture.h"

#include "engines/common/Frame.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/inclined/Inclined.h"
#include "engines/mirror/Mirror.h"
#include "engines/stereo/Stereo.h"
#include "engines/vertical/Vertical.h"
#include "persist/Dictionary.h"
#include "common/Records.h"
#include "forms/Host.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char* const kTypes[] = {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"};

// The real engines, the dial type chosen (its panel layout applied) and the
// usual families ticked.
void useEngines(AppProgram& p, const char* type) {
    AppLinks& l = links();
    l.DrawVerticalDial = ::DrawVerticalDial;
    l.DrawInclinedDial = ::DrawInclinedDial;
    l.StereographicDiagram = ::StereographicDiagram;
    l.DrawMirrorDial = ::DrawMirrorDial;
    l.DrawCylindricalDial = ::DrawCylindricalDial;
    l.DrawFrame = ::DrawFrame;
    p.window.mnu(type).click();
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare"})
        p.window.chk(box).setValue(1);
}

bool refusal(const std::string& message) { return message.find(" is refused; ") != std::string::npos; }

TEST(Refusal, ImpossibleInputsAreRefusedOnEveryDialType) {
    const std::string latitude = " is refused; it must lie between -90 and 90.";
    const std::string length = " is refused; it must be greater than 0.";
    struct Case {
        const char* type; // nullptr: every dial type
        const char* box;
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {nullptr, "txtLAT", "95", "Latitude: 95" + latitude},
        {nullptr, "txtLAT", "-90.0001", "Latitude: -90.0001" + latitude},
        {nullptr, "txtLAT", " 91abc", "Latitude: 91abc" + latitude},
        {nullptr, "txtLAT", "1e999", "Latitude: 1e999" + latitude}, // beyond the number range
        {"mnuVertSph", "TxtStilo", "0", "Perpendicular style: 0" + length},
        {"mnuVertSph", "TxtStilo", "-.2", "Perpendicular style: -.2" + length},
        {"mnuVertSph", "TxtStilo", "", "Perpendicular style: 0" + length}, // an empty box reads as 0
        {"mnuUni", "TxtStilo", "0", "Perpendicular style: 0" + length},
        {"mnuUni", "TxtStilo", "abc", "Perpendicular style: abc" + length},
        {"mnuMirror", "TxtStilo", "0", "Mirror distance: 0" + length},
        {"mnuMirror", "TxtStilo", "-1", "Mirror distance: -1" + length},
        {"mnuCCs", "TxtStilo", "-0.1", "Perpendicular style: -0.1" + length},
        {"mnuCCs", "TxtRadius", "0", "Radius: 0" + length},
        {"mnuCCs", "TxtRadius", "-.5", "Radius: -.5" + length},
    };
    for (const Case& c : cases) {
        for (const char* type : kTypes) {
            if (c.type && std::string(c.type) != type) continue;
            SCOPED_TRACE(std::string(type) + " " + c.box + " \"" + c.text + "\"");
            AppProgram p;
            useEngines(p, type);
            p.txt(c.box).setText(c.text);
            p.window.cmd("cmdRun").click();
            ASSERT_EQ(p.host.messages.size(), 1u);
            EXPECT_EQ(p.host.messages[0], c.message);
            EXPECT_TRUE(p.zire->DrawKinds().empty());
            EXPECT_TRUE(p.zire->TextRecords().empty());
            EXPECT_EQ(p.zire->message(), "");
            EXPECT_FALSE(p.host.busy);
            EXPECT_EQ(busyDepth(), 0);
        }
    }
}

// Each engine refuses on its own too, whoever starts it.
TEST(Refusal, EveryEngineRefusesBeforeItDraws) {
    void (*const engines[])() = {DrawVerticalDial, DrawInclinedDial, StereographicDiagram, DrawMirrorDial,
                                 DrawCylindricalDial};
    for (size_t i = 0; i < std::size(engines); ++i) {
        SCOPED_TRACE(kTypes[i]);
        AppProgram p;
        useEngines(p, kTypes[i]);
        p.txt("txtLAT").setText("-100");
        EXPECT_TRUE(runEvent(engines[i]));
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0], "Latitude: -100 is refused; it must lie between -90 and 90.");
        EXPECT_TRUE(p.zire->DrawKinds().empty());
        EXPECT_EQ(p.zire->message(), "");
        EXPECT_EQ(p.host.busyOn, 0);
    }
}

// What lies within the ranges is drawn: the poles, the equator an empty or
// non-numeric latitude reads as, the shortest lengths.
TEST(Refusal, ValuesWithinTheRangesAreDrawn) {
    struct Case {
        const char* box;
        const char* text;
    };
    const Case cases[] = {{"txtLAT", "90"},   {"txtLAT", "45.7438"}, {"txtLAT", "0"},       {"txtLAT", ""},
                          {"txtLAT", "abc"},  {"TxtStilo", "1e-6"},  {"TxtStilo", "5"},     {"TxtRadius", "1e-3"}};
    for (const char* type : kTypes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.box + " \"" + c.text + "\"");
            AppProgram p;
            useEngines(p, type);
            p.txt(c.box).setText(c.text);
            p.window.cmd("cmdRun").click();
            for (const std::string& m : p.host.messages) EXPECT_FALSE(refusal(m)) << m;
            // The diagram of the pole is its title alone: the winter sun never rises there.
            EXPECT_TRUE(!p.zire->DrawKinds().empty() || !p.zire->message().empty());
        }
    }
    // Southern latitudes keep their own refusals, after the range.
    AppProgram p;
    useEngines(p, "mnuVertSph");
    p.txt("txtLAT").setText("-45");
    p.window.cmd("cmdRun").click();
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_FALSE(refusal(p.host.messages[0]));
}

// The message speaks the language of the dictionary, the box under its
// caption as the panel shows it.
TEST(Refusal, MessagesAreTranslated) {
    struct Case {
        const char* file;
        const char* type;
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"DBItalianoQuorx.txt", "mnuVertSph", "txtLAT", "95",
         "Latitudine: 95 non \u00e8 accettato; deve essere compreso tra -90 e 90."},
        {"DBFranceseQuorx.txt", "mnuMirror", "TxtStilo", "0",
         "Distance du miroir: 0 est refus\u00e9 ; la valeur doit \u00eatre sup\u00e9rieure \u00e0 0."},
        {"DBSpagnoloQuorx.txt", "mnuCCs", "TxtRadius", "-1", "Radio: -1 no se acepta; debe ser mayor que 0."},
    };
    ScratchDir dir("tolv-refusal");
    dir.enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto bytes = records::readFile((std::filesystem::path(TOLV_SOURCE_DIR) / "data" / c.file).string());
        ASSERT_TRUE(bytes && records::writeFileAtomic("DBQuorx.txt", *bytes));
        ResetDictionary();
        AppProgram p;
        dial().gDictTag = "Quorx";
        p.window.MDIForm_Load();
        useEngines(p, c.type);
        p.txt(c.box).setText(c.text);
        p.window.cmd("cmdRun").click();
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0], c.message);
    }
    ResetDictionary();
}

} // namespace
