// Inputs that no dial can have: Run refuses them with one message naming the
// box, the value and the range, and draws nothing.
#include "AppFixture.h"
#include "RealEngines.h"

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
    linkRealEngines();
    p.window.mnu(type).click();
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare"})
        p.window.chk(box).setValue(1);
}

bool refusal(const std::string& message) { return message.find(" is refused; ") != std::string::npos; }

const std::string kZeros(1000, '0'), kNines(320, '9');

TEST(Refusal, ImpossibleInputsAreRefusedOnEveryDialType) {
    const std::string latitude = " is refused; it must lie between -90 and 90.";
    const std::string length = " is refused; it must be greater than 0.";
    const std::string number = " is refused; it must be a finite number.";
    const std::string notNegative = " is refused; it must not be negative.";
    const std::string tiny = "0." + kZeros + "1";
    // A long text shows its first 20 and last 10 characters.
    const std::string nines = std::string(20, '9') + "..." + std::string(10, '9');
    const std::string minusNines = "-" + std::string(19, '9') + "..." + std::string(10, '9');
    const std::string tinyShown = "0." + std::string(18, '0') + "..." + std::string(9, '0') + "1";
    struct Case {
        const char* type; // nullptr: every dial type
        const char* box;
        std::string text;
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
        {"mnuUni", "TxtStilo", "abc", "Perpendicular style: abc" + number}, // no number at all
        {nullptr, "txtLAT", "abc", "Latitude: abc" + latitude},
        {nullptr, "txtDecl", "--5", "Dec W +, E -: --5" + number},
        {nullptr, "txtLON", "12,5", "Long W +, E -: 12,5" + number}, // a comma from a file ends no number silently
        {"mnuMirror", "TxtStilo", "0", "Mirror distance: 0" + length},
        {"mnuMirror", "TxtStilo", "-1", "Mirror distance: -1" + length},
        {"mnuCCs", "TxtStilo", "-0.1", "Perpendicular style: -0.1" + length},
        {"mnuCCs", "TxtRadius", "0", "Radius: 0" + length},
        {"mnuCCs", "TxtRadius", "-.5", "Radius: -.5" + length},
        // Lengths beyond the number range, typed or from a file.
        {"mnuVertSph", "TxtStilo", "-" + kNines, "Perpendicular style: " + minusNines + number},
        {"mnuUni", "TxtStilo", "1e999", "Perpendicular style: 1e999" + number},
        {"mnuMirror", "TxtStilo", "-" + kNines, "Mirror distance: " + minusNines + number},
        {"mnuMirror", "TxtStilo", "1e999", "Mirror distance: 1e999" + number},
        {"mnuCCs", "TxtRadius", kNines, "Radius: " + nines + number},
        {"mnuCCs", "TxtStilo", "1e999", "Perpendicular style: 1e999" + number},
        // The other boxes Run reads, on every dial type.
        {nullptr, "txtDecl", "1e999", "Dec W +, E -: 1e999" + number},
        {nullptr, "txtDecl", "-" + kNines, "Dec W +, E -: " + minusNines + number},
        {nullptr, "txtLON", "1e999", "Long W +, E -: 1e999" + number},
        // The tilt where the layout shows it (the upright dials do not read it).
        {"mnuUni", "txtReclinZ", "-1e400", "Inclination: -1e400" + number},
        {"mnuDia", "txtReclinZ", "-1e400", "Inclination: -1e400" + number},
        {"mnuMirror", "txtReclinZ", "-1e400", "Inclination: -1e400" + number},
        // A decimal with many zeros is tiny, not huge: too short for a length.
        {"mnuVertSph", "TxtStilo", tiny, "Perpendicular style: " + tinyShown + length},
        {"mnuUni", "TxtStilo", tiny, "Perpendicular style: " + tinyShown + length},
        {"mnuMirror", "TxtStilo", tiny, "Mirror distance: " + tinyShown + length},
        {"mnuCCs", "TxtRadius", tiny, "Radius: " + tinyShown + length},
        // The diagram's radius.
        {"mnuDia", "TxtRadius", "0", "Radius: 0" + length},
        {"mnuDia", "TxtRadius", "-0.4", "Radius: -0.4" + length},
        {"mnuDia", "TxtRadius", "1e999", "Radius: 1e999" + number},
        // A box an engine reads beyond the number range.
        {"mnuVertSph", "TxtFuso", "1e999", "S.T. Zone: CEM=-1: 1e999" + number},
        {"mnuUni", "y1txt", kNines, "Frame y1: " + nines + number},
        {"mnuMirror", "txtmirror_dec", "1e999", "dec: 1e999" + number},
        {"mnuMirror", "Txtinc_mirror", "abc", "inc: abc" + number},
        // Parts of an hour: a negative count draws no hour line (0, -0 and
        // an empty box are whole hours).
        {"mnuVertSph", "TxtHour", "-2", "Hour fraction: -2" + notNegative},
        {"mnuUni", "TxtHour", "-0.5", "Hour fraction: -0.5" + notNegative},
        {"mnuMirror", "TxtHour", "-1", "Hour fraction: -1" + notNegative},
        {"mnuCCs", "TxtHour", "-4", "Hour fraction: -4" + notNegative},
        {"mnuCCs", "TxtHour", "-1e-300", "Hour fraction: -1e-300" + notNegative},
        {"mnuCCs", "txt_Definition", "1e999", "Definition: 1e999" + number},
        {"mnuDia", "txtLineofdeclination", "1e999", "Line of declination: 1e999" + number},
    };
    for (const Case& c : cases) {
        for (const char* type : kTypes) {
            if (c.type && std::string(c.type) != type) continue;
            // The diagram hides the longitude and draws nothing from it.
            if (std::string(c.box) == "txtLON" && std::string(type) == "mnuDia") continue;
            SCOPED_TRACE(std::string(type) + " " + c.box + " \"" + c.text.substr(0, 12) + "\"");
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
        // The refusal ends the action.
        EXPECT_FALSE(runEvent(engines[i]));
        EXPECT_EQ(lastEventFailure(), "input refused");
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0], "Latitude: -100 is refused; it must lie between -90 and 90.");
        EXPECT_TRUE(p.zire->DrawKinds().empty());
        EXPECT_EQ(p.zire->message(), "");
        EXPECT_EQ(p.host.busyOn, 0);
    }
}

// What lies within the ranges is drawn: the poles, the equator an empty
// latitude reads as, the shortest lengths.
TEST(Refusal, ValuesWithinTheRangesAreDrawn) {
    struct Case {
        const char* box;
        std::string text;
    };
    const Case cases[] = {{"txtLAT", "90"},         {"txtLAT", "45.7438"},     {"txtLAT", "0"},
                          {"txtLAT", ""},           {"txtLAT", " -0 "},        {"txtLAT", "0." + kZeros + "1"},
                          {"TxtStilo", "1e-6"},     {"TxtStilo", "5"},         {"TxtRadius", "1e-3"}};
    const std::string diagramTitle = "Stereographic diagram showing the operating limits of a dial wherever oriented";
    for (const char* type : kTypes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(type) + " " + c.box + " \"" + c.text.substr(0, 12) + "\"");
            AppProgram p;
            useEngines(p, type);
            p.txt(c.box).setText(c.text);
            p.window.cmd("cmdRun").click();
            for (const std::string& m : p.host.messages) EXPECT_FALSE(refusal(m)) << m;
            // Each dial draws lines; the diagram of the pole is its title alone
            // (the winter sun never rises there), every other one draws too.
            const bool pole = std::string(type) == "mnuDia" && std::string(c.box) == "txtLAT" && c.text == "90";
            if (pole) {
                EXPECT_EQ(p.zire->message(), diagramTitle);
            } else {
                EXPECT_FALSE(p.zire->LineRecords().empty());
            }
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

// The title line names the dial last drawn: a dial without a title of its
// own (flat, reflection) leaves none of the previous dial's, and a refused
// Run leaves the title of the dial still on screen.
TEST(Refusal, TheTitleLineFollowsTheAcceptedRun) {
    const std::string vertical = "Vertical dial by spherical trigonometry";
    const std::string cylinder = "Cylindrical sundial of circular cross-section : Spherical trigonometric method";
    struct Step {
        const char* type;
        const char* latitude;
        std::string title;
    };
    const Step steps[] = {
        {"mnuVertSph", "45", vertical}, {"mnuUni", "45", ""},        {"mnuCCs", "45", cylinder},
        {"mnuMirror", "45", ""},        {"mnuVertSph", "45", vertical}, {"mnuUni", "-45", vertical}, // refused
        {"mnuCCs", "45", cylinder},     {"mnuMirror", "95", cylinder},                               // refused
    };
    AppProgram p;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.type) + " " + s.latitude);
        useEngines(p, s.type);
        p.txt("txtLAT").setText(s.latitude);
        p.host.messages.clear();
        p.window.cmd("cmdRun").click();
        EXPECT_EQ(p.host.messages.empty(), std::string(s.latitude) == "45");
        EXPECT_EQ(p.zire->message(), s.title);
    }
}

// Every tool that draws on the last Run checks the boxes it reads as Run
// does: after Run refuses a latitude the tool refuses it too, with the same
// message, and a box only the tool reads is refused by it. A refused tick is
// cleared and the tool does not run; with the boxes right it runs.
TEST(Refusal, ToolsRefuseWhatRunRefuses) {
    const std::string number = " is refused; it must be a finite number.";
    const std::string latitude = "Latitude: 95 is refused; it must lie between -90 and 90.";
    struct Tool {
        const char* name;
        const char* type;
        bool withF;          // "P" marks the places with F ticked, the optional point without
        const char* stand;   // the stand-in that records the tool's run
        const char* box;     // a box the tool reads that Run does not
        const char* message; // its refusal of "1e999"
    };
    const Tool tools[] = {
        {"Mirror Star", "mnuMirror", false, "MirrorStarTool", "txtAO", "HA"},
        {"Az", "mnuMirror", false, "DrawMirrorAzimuthLine", "TextAzimut", "Az"},
        {"Base", "mnuMirror", false, "MarkCitiesMirror 100", "txt_R2", "East"},
        {"Plot", "mnuMirror", false, "DrawWorldMapMirror 150", "Filtertxt", "Filter"},
        {"Plot", "mnuUni", false, "DrawWorldMapPlane 200", "Filtertxt", "Filter"},
        {"P", "mnuVertSph", true, "MarkCitiesPlane 200", "TxtRayon", "West"},
        {"P", "mnuUni", false, "MarkOptionalPosition", "txtDelta", "Delta"},
        {"Frame", "mnuVertSph", false, "DrawFrame", "x2txt", "Frame x2"}, // reads no latitude
    };
    auto use = [](AppProgram& p, const Tool& t) {
        const std::string name = t.name;
        if (name == "Mirror Star") p.chk("ckMirror").setValue(1);
        if (name == "Az") p.chk("ckAz").setValue(1);
        if (name == "Base") p.chk("ckBase").setValue(1);
        if (name == "Plot") p.window.cmd("cmdPlot").Click();
        if (name == "P") p.opt("Option_P").setValue(true);
        if (name == "Frame") p.chk("ckFrame").setValue(1);
    };
    for (const Tool& t : tools) {
        for (int trial = 0; trial < 3; ++trial) {
            SCOPED_TRACE(std::string(t.name) + " " + t.type + " trial " + std::to_string(trial));
            AppProgram p;
            p.mnu(t.type).click();
            p.chk("ckFunction").setValue(t.withF ? 1 : 0);
            p.txt("TextAzimut").setText("15");
            if (trial == 0) {
                // Everything right: the tool runs, nothing is said.
                use(p, t);
                EXPECT_TRUE(p.host.messages.empty());
                EXPECT_GE(p.count(t.stand), 1) << t.stand;
                continue;
            }
            if (trial == 1 && std::string(t.name) == "Frame") continue;
            if (trial == 1) {
                p.txt("txtLAT").setText("95");
                p.window.cmd("cmdRun").click();
                ASSERT_EQ(p.host.messages.size(), 1u);
                EXPECT_EQ(p.host.messages[0], latitude);
            } else {
                p.txt(t.box).setText("1e999");
            }
            use(p, t);
            ASSERT_EQ(p.host.messages.size(), trial == 1 ? 2u : 1u);
            EXPECT_EQ(p.host.messages.back(), trial == 1 ? latitude : t.message + (": 1e999" + number));
            EXPECT_EQ(p.count(t.stand), 0) << t.stand;
            for (const char* box : {"ckMirror", "ckAz", "ckBase", "ckFrame"}) EXPECT_EQ(p.chk(box).Value(), 0) << box;
            EXPECT_FALSE(p.opt("Option_P").Value());
        }
    }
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
        {"DBSpagnoloQuorx.txt", "mnuUni", "txtDecl", "1e999",
         "Decl. O +, E -: 1e999 no se acepta; debe ser un n\u00famero finito."},
        {"DBItalianoQuorx.txt", "mnuMirror", "Txtinc_mirror", "1e999",
         "inc: 1e999 non \u00e8 accettato; deve essere un numero finito."},
        // The hour fraction's rule is its sign alone: 0 is whole hours.
        {"DBFranceseQuorx.txt", "mnuVertSph", "TxtHour", "-2",
         "Fraction d'heure: -2 est refus\u00e9 ; la valeur ne doit pas \u00eatre n\u00e9gative."},
        {"DBItalianoQuorx.txt", "mnuCCs", "TxtHour", "-0.5",
         "Frazione d'ora: -0.5 non \u00e8 accettato; non deve essere negativo."},
        {"DBSpagnoloQuorx.txt", "mnuMirror", "TxtHour", "-4", "Fracci\u00f3n de hora: -4 no se acepta; no debe ser negativo."},
        // The refusals of a value that would need too much work.
        {"DBItalianoQuorx.txt", "mnuVertSph", "TxtHour", "1000",
         "Frazione d'ora: nessuna linea oraria disegnata; il valore pi\u00f9 grande che le disegna \u00e8 75."},
        {"DBFranceseQuorx.txt", "mnuVertSph", "txt_Definition", "0.001",
         "D\u00e9finition: une famille de lignes n'a pas \u00e9t\u00e9 trac\u00e9e ; la plus petite valeur qui la "
         "trace est 0.0121."},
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
        // Two families refuse the definition, each with its own smallest value.
        ASSERT_EQ(p.host.messages.size(), std::string(c.box) == "txt_Definition" ? 2u : 1u);
        EXPECT_EQ(p.host.messages[0], c.message);
    }
    ResetDictionary();
}

} // namespace
