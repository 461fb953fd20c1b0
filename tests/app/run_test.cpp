#include "AppFixture.h"
#include "app/RunDispatch.h"
#include "common/Failure.h"
#include "common/Records.h"
#include "persist/Dictionary.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>

namespace {
// Each case picks a dial type, types latitude, longitude, declination and tilt, and may switch to
// the horizontal reference, then checks the signs and angles Run derives. For example, latitude
// -45 with tilt 20 on a mirror dial gives hemisphere -1, reclination 20 and an inclination
// complement of 110, where latitude 45 gives 70. A tilt of 300 is reduced to -60, and the
// complement 90 - (-60) gives 150.
TEST(Run, SetsTheRunValuesFromThePanel) {
    struct Case {
        const char *lat, *lon, *decl, *tilt;
        bool fromHorizontal;
        const char* type; // the dial type chosen before the boxes are typed
        double hemisphere;
        int eastSign;
        double declSign, reclination, inclCompl;
    };
    const Case cases[] = {
        {"0", "0", "0", "0", false, "mnuMirror", 1, -1, 1, 0, 90},
        {"-0.1", "-7.6", "-14.57", "0", false, "mnuMirror", -1, 1, -1, 0, 90},
        {"45", "12", "30", "20", false, "mnuMirror", 1, -1, 1, 20, 70},
        {"-45", "12", "30", "20", false, "mnuMirror", -1, -1, 1, 20, 110},
        {"45", "12", "30", "20", true, "mnuMirror", 1, -1, 1, 70, 20},
        {"-45", "12", "30", "20", true, "mnuMirror", -1, -1, 1, -70, 20},
        {"45", "", "", "", false, "mnuMirror", 1, -1, 1, 0, 90},
        {"45", "", "", "", true, "mnuMirror", 1, -1, 1, 90, 0},
        {"-45", "", "", "", true, "mnuMirror", -1, -1, 1, -90, 0},
        // Reduced into (-180, 180]; the box keeps the text.
        {"45", "", "", "300", false, "mnuMirror", 1, -1, 1, -60, 150},
        {"45", "", "", "-210", true, "mnuMirror", 1, -1, 1, -60, 150},
        {"45", "", "", "-90", false, "mnuMirror", 1, -1, 1, -90, 180}, // a mirror dial's ceiling, not the flat dial
        // The flat dial's downward plate is the upward one.
        {"45", "", "", "-90", false, "mnuUni", 1, -1, 1, 90, 0},
        // The vertical and cylindrical layouts hide the tilt: whatever a flat
        // dial left there, the plane is upright.
        {"45", "", "", "20", false, "mnuVertSph", 1, -1, 1, 0, 90},
        {"-45", "", "", "90", true, "mnuVertSph", -1, -1, 1, 0, 90},
        {"45", "", "", "30", true, "mnuCCs", 1, -1, 1, 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lat) + " " + c.lon + " " + c.decl + " " + c.tilt);
        AppProgram p;
        // The type is chosen before typing because the vertical and cylindrical layouts ignore the
        // tilt box, as the last cases show.
        p.mnu(c.type).click();
        p.txt("txtLAT").setText(c.lat);
        p.txt("txtLON").setText(c.lon);
        p.txt("txtDecl").setText(c.decl);
        p.txt("txtReclinZ").setText(c.tilt);
        if (c.fromHorizontal) p.opt("OptHorizontal").click();
        p.window.cmd("cmdRun").click();
        const DialState& d = dial();
        EXPECT_EQ(d.gHemisphere, c.hemisphere);
        EXPECT_EQ(d.gEastSign, c.eastSign);
        EXPECT_EQ(d.gDeclSignFactor, 1);
        EXPECT_EQ(d.gDeclSign, c.declSign);
        EXPECT_EQ(d.gReclination, c.reclination);
        EXPECT_EQ(d.gInclCompl, c.inclCompl);
        // Only the run values are reduced; the box still reads what was typed, so "300" stays
        // while gReclination is -60.
        EXPECT_EQ(p.txt("txtReclinZ").Text(), c.tilt);
        const double decl = std::atof(c.decl);
        EXPECT_EQ(d.gDeclDeg, decl);
        // EXPECT_EQ compares doubles exactly, so the expected radians use the ten-digit pi
        // 3.141592654, the value start-up stores in gPi.
        EXPECT_EQ(d.gDeclRad, 3.141592654 * decl / 180);
        // The Data button shows after every Run.
        EXPECT_TRUE(p.window.cmd("cmdData").Visible);
    }
}

// Menu items are checked directly rather than clicked, so several can be checked at once. The
// engine is chosen by a fixed order of items, not by the order of checking: mnuUni wins over
// mnuCCs, and mnuDia wins over mnuMirror and mnuCCs.
TEST(Run, StartsTheEngineOfTheFirstCheckedItem) {
    struct Case {
        std::vector<const char*> checked;
        const char* engine; // nullptr: none
    };
    const Case cases[] = {
        {{"mnuVertSph"}, "DrawVerticalDial"},
        {{"mnuUni"}, "DrawInclinedDial"},
        {{"mnuDia"}, "StereographicDiagram"},
        {{"mnuMirror"}, "DrawMirrorDial"},
        {{"mnuCCs"}, "DrawCylindricalDial"},
        {{"mnuCCs", "mnuUni"}, "DrawInclinedDial"},
        {{"mnuMirror", "mnuDia", "mnuCCs"}, "StereographicDiagram"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        AppProgram p;
        // The fixture starts with the vertical dial checked; without this line every case would
        // also contain it.
        p.mnu("mnuVertSph").Checked = false;
        for (auto n : c.checked) p.mnu(n).Checked = true;
        // The negative latitude lets the hemisphere check below show that the run values were set
        // even when no engine ran.
        p.txt("txtLAT").setText("-30");
        p.window.cmd("cmdRun").click();
        if (c.engine) {
            EXPECT_EQ(p.calls, std::vector<std::string>{c.engine});
        } else {
            EXPECT_TRUE(p.calls.empty());
        }
        // The run values are set in every case.
        EXPECT_EQ(dial().gHemisphere, -1);
        EXPECT_TRUE(p.window.cmd("cmdData").Visible);
    }
}

TEST(Run, DrawsOverThePreviousDrawingUntilANewOne) {
    AppProgram p;
    links().DrawVerticalDial = [] { plot().xLine(0, 0, 1, 1, 0); };
    p.window.cmd("cmdRun").click();
    p.window.cmd("cmdRun").click();
    EXPECT_EQ(p.zire->LineRecords().size(), 2u);
    // A title is set so that New can be seen clearing it.
    plot().Messaggio("Vertical dial");
    p.mnu("mnu_Nuovo").click();
    EXPECT_TRUE(p.zire->LineRecords().empty());
    EXPECT_EQ(p.zire->message(), "");
}

// When the plot window's caption names a file, NuovoGrafico asks before closing it. A No keeps the
// drawn record, and a Yes clears the records and the caption.
TEST(Run, NewDrawingKeepsAWindowTheUserKeepsOpen) {
    AppProgram p;
    links().DrawVerticalDial = [] { plot().xLine(0, 0, 1, 1, 0); };
    p.window.cmd("cmdRun").click();
    plot().Messaggio("Vertical dial");
    links().plotWindow.setCaption("home.sun");
    NuovoGrafico(); // answered No
    ASSERT_EQ(p.host.questions.size(), 1u);
    EXPECT_EQ(p.host.questions[0], "Attention! do you wish to close the file home.sun?");
    EXPECT_EQ(p.zire->LineRecords().size(), 1u);
    EXPECT_EQ(p.zire->message(), "");
    // One Yes is queued for the next question.
    p.host.yesNoAnswers = {true};
    NuovoGrafico();
    EXPECT_TRUE(p.zire->LineRecords().empty());
    EXPECT_EQ(links().plotWindow.caption(), "");
}

// Both a step failure raised through fail() and std::bad_alloc escape the engine. Each must
// release the busy cursor, record a failure for the event and discard the line drawn before it.
TEST(Run, AFailingEngineIsAbandonedAndTheProgramGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> failure;
    };
    const Case cases[] = {
        {"step", [] { fail(FailKind::DivisionByZero, "division by zero"); }},
        {"memory", [] { throw std::bad_alloc(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppProgram p;
        int runs = 0;
        links().DrawVerticalDial = [&] {
            ++runs;
            EXPECT_TRUE(p.host.busy);
            // A nested cursor inside the engine checks that the busy depth unwinds to zero when
            // the exception passes through both cursors.
            BusyCursor inner;
            plot().xLine(0, 0, 1, 1, 0);
            c.failure();
        };
        p.window.cmd("cmdRun").click();
        EXPECT_FALSE(p.host.busy);
        EXPECT_EQ(busyDepth(), 0);
        EXPECT_FALSE(lastEventFailure().empty());
        // An abandoned Run takes back what it drew before the failure, as a
        // refused one does; the next Run works.
        EXPECT_TRUE(p.zire->LineRecords().empty());
        p.window.cmd("cmdRun").click();
        // The engine is called again on the second Run, so a failure does not disable it. Because
        // it fails again, its line is taken back again.
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(p.zire->LineRecords().empty());
        EXPECT_FALSE(p.host.busy);
    }
}

// An action that runs out of memory is undone and says so once, in the
// language of the dictionary, however many of its handlers failed; an
// action that completes says nothing.
TEST(Run, AnActionOutOfMemorySaysSoOnceInTheDictionarysLanguage) {
    // The dictionary is copied in as DBQuorx.txt inside a scratch directory, which dir.leave exits
    // at the end.
    ScratchDir dir("tolv-out-of-memory");
    dir.enter();
    const auto bytes =
        records::readFile((std::filesystem::path(TOLV_SOURCE_DIR) / "data" / "DBItalianoQuorx.txt").string());
    ASSERT_TRUE(bytes && records::writeFileAtomic("DBQuorx.txt", *bytes));
    // The dictionary is reset before and after, so the Quorx dictionary loaded here does not carry
    // over into later tests in the same process.
    ResetDictionary();
    {
        AppProgram p;
        dial().gDictTag = "Quorx";
        // Loading the window with gDictTag set to Quorx loads that dictionary, so the
        // out-of-memory message comes out in its Italian wording.
        p.window.MDIForm_Load();
        const std::string said = "L'azione \u00e8 stata abbandonata: non c'\u00e8 memoria sufficiente.";
        bool fail = true;
        links().DrawVerticalDial = [&] {
            plot().xLine(0, 0, 1, 1, 0);
            if (fail) throw std::bad_alloc();
        };
        // The engine draws one line and then throws: exactly one message, and the line is taken
        // back.
        p.window.cmd("cmdRun").click();
        EXPECT_EQ(p.host.messages, std::vector<std::string>{said});
        EXPECT_TRUE(p.zire->LineRecords().empty());

        // Data whose nested handler (the frame tick) fails, then itself.
        links().DrawFrame = [] { throw std::bad_alloc(); };
        // The Data handler draws, ticks ckFrame, whose DrawFrame also throws, and then throws
        // itself. Two failures in one action still give one message, and only the Data line is
        // discarded, leaving the Run's line.
        links().cmdData_Click = [&] {
            plot().xLine(0, 0, 2, 2, 0);
            p.chk("ckFrame").setValue(1);
            throw std::bad_alloc();
        };
        p.host.messages.clear();
        // With fail cleared the Run completes, keeps its line and says nothing.
        fail = false;
        p.window.cmd("cmdRun").click();
        EXPECT_TRUE(p.host.messages.empty());
        ASSERT_EQ(p.zire->LineRecords().size(), 1u);
        p.window.cmd("cmdData").click();
        EXPECT_EQ(p.host.messages, std::vector<std::string>{said});
        EXPECT_EQ(p.zire->LineRecords().size(), 1u);
    }
    ResetDictionary();
    dir.leave();
}

// One tick calls DrawFrame twice, once with the box ticked, which draws the frame, and once after
// it reads 0, which draws nothing. So each tick adds one shape: 1 after the first, 3 after two
// more.
TEST(Run, FrameBoxDrawsOnceAndClearsItself) {
    AppProgram p;
    // DrawFrame draws only while the box is ticked.
    links().DrawFrame = [&] {
        p.calls.push_back("DrawFrame");
        if (p.chk("ckFrame").Value() == 1) plot().xBox(-0.5, -0.2, 0.5, 1, 0, false, true, "Quadro");
    };
    p.chk("ckFrame").click();
    EXPECT_EQ(p.zire->ShapeRecords().size(), 1u);
    EXPECT_EQ(p.chk("ckFrame").Value(), 0);
    EXPECT_EQ(p.count("DrawFrame"), 2);
    // Clicking the clear box draws it again; a tick from the program does too.
    p.chk("ckFrame").click();
    p.chk("ckFrame").setValue(1);
    EXPECT_EQ(p.zire->ShapeRecords().size(), 3u);
    EXPECT_EQ(p.chk("ckFrame").Value(), 0);
}

TEST(Run, MirrorToolsRunTwiceAndClearTheirBox) {
    struct Case {
        const char* box;
        const char* dial;
        const char* tool;
        int runs;
        int boxAfter;
    };
    const Case cases[] = {
        {"ckAz", "mnuMirror", "DrawMirrorAzimuthLine", 2, 0},
        {"ckAz", "mnuVertSph", "DrawMirrorAzimuthLine", 0, 1},
        {"ckMirror", "mnuMirror", "MirrorStarTool", 2, 0},
        {"ckMirror", "mnuUni", "MirrorStarTool", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.dial);
        AppProgram p;
        p.mnu("mnuVertSph").Checked = false;
        p.mnu(c.dial).Checked = true;
        // Each tool clears its own box at its end.
        auto tool = [&p, c] {
            p.calls.push_back(c.tool);
            p.chk(c.box).setValue(0);
        };
        links().DrawMirrorAzimuthLine = tool;
        links().MirrorStarTool = tool;
        p.chk(c.box).click();
        EXPECT_EQ(p.count(c.tool), c.runs);
        EXPECT_EQ(p.chk(c.box).Value(), c.boxAfter);
    }
}

// With the vertical dial, ckBase calls nothing. With the mirror dial, both the tick and the untick
// mark the cities, logged with argument 100.
TEST(Run, BaseBoxMarksCitiesOnTickAndUntickWithTheMirrorDial) {
    AppProgram p;
    p.chk("ckBase").click();
    EXPECT_TRUE(p.calls.empty());
    p.mnu("mnuVertSph").Checked = false;
    p.mnu("mnuMirror").Checked = true;
    p.chk("ckBase").click();
    p.chk("ckBase").click();
    EXPECT_EQ(p.count("MarkCitiesMirror 100"), 2);
}

// For each concave, convex or neither choice and each ckFunction value, every Option_P click calls
// one routine: MarkOptionalPosition when ckFunction is 0, MarkCitiesPlane 200 when it is 1.
// Option_P then reads false again, and the concave, convex and zenithal options keep the values
// they had.
TEST(Run, OptionPActsOnceAndLeavesTheChoiceBesideItAsItFoundIt) {
    struct Choice {
        const char* selected; // nullptr: neither
        bool concave, convex;
    };
    const Choice choices[] = {{"Optconcave", true, false}, {"OptConvex", false, true}, {nullptr, false, false}};
    const char* routines[] = {"MarkOptionalPosition", "MarkCitiesPlane 200"};
    for (const auto& c : choices) {
        for (int function = 0; function < 2; ++function) {
            SCOPED_TRACE(std::string(c.selected ? c.selected : "neither") + " F=" + std::to_string(function));
            AppProgram p;
            p.chk("ckFunction").setValue(function);
            // Clearing Optconcave makes the "neither" case.
            if (c.selected)
                p.opt(c.selected).click();
            else
                p.opt("Optconcave").setValue(false);
            p.opt("OptZenital").click();
            for (int click = 1; click <= 2; ++click) {
                p.opt("Option_P").click();
                EXPECT_EQ(p.calls, std::vector<std::string>(size_t(click), routines[function]));
                EXPECT_FALSE(p.opt("Option_P").Value());
                EXPECT_EQ(p.opt("Optconcave").Value(), c.concave);
                EXPECT_EQ(p.opt("OptConvex").Value(), c.convex);
                EXPECT_TRUE(p.opt("OptZenital").Value());
            }
        }
    }
}

// Each step checks the range written on that click. Italic hours give 13 to 23, while temporary
// and Babylonian hours give 0 to 12. At the end ck_Italiche is ticked and ck_babiloniche unticked,
// so an untick rewrites the range too.
TEST(Run, UnequalHourBoxesRewriteTheHourRangeOnTickAndUntick) {
    AppProgram p;
    struct Step {
        const char* box;
        const char *first, *last;
    };
    const Step steps[] = {{"ck_Italiche", "13", "23"}, {"ckTemp", "0", "12"},
                          {"ck_Italiche", "13", "23"}, {"ck_babiloniche", "0", "12"},
                          {"ck_Italiche", "13", "23"}, {"ck_babiloniche", "0", "12"}};
    for (const auto& s : steps) {
        p.chk(s.box).click();
        EXPECT_EQ(p.txt("TxtInizio").Text(), s.first) << s.box;
        EXPECT_EQ(p.txt("TxtFine").Text(), s.last) << s.box;
    }
    EXPECT_EQ(p.chk("ck_Italiche").Value(), 1);
    EXPECT_EQ(p.chk("ck_babiloniche").Value(), 0);
}

// cmdPlot is clicked while still disabled, and its calls are dropped. After cmdStati loads the
// world map, the states list and cmdPlot are enabled. cmdPlot then draws the plane map at 200 for
// the vertical dial and the mirror map at 150 for the mirror dial.
TEST(Run, WorldMapButtons) {
    AppProgram p;
    p.window.cmd("cmdPlot").click(); // disabled at start: the edge never raises it, the model still routes
    p.calls.clear();
    p.window.cmd("cmdStati").click();
    EXPECT_EQ(p.calls, std::vector<std::string>{"LoadWorldMap"});
    EXPECT_TRUE(p.window.cmb("cmbStati").Enabled);
    EXPECT_TRUE(p.window.cmd("cmdPlot").Enabled);
    p.calls.clear();
    p.window.cmd("cmdPlot").click();
    p.mnu("mnuVertSph").Checked = false;
    p.mnu("mnuMirror").Checked = true;
    p.window.cmd("cmdPlot").click();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"DrawWorldMapPlane 200", "DrawWorldMapMirror 150"}));
}
} // namespace

// Whatever ends an action early (a refused value, a failure or exhausted
// memory escaping it), the action takes back what it did to the dial's state,
// the display list and the title line; an accepted action keeps all of it.
TEST(Run, AnActionEndedEarlyTakesBackWhatItDid) {
    // Endings 0 to 2 stop the action early by a refusal, fail() and bad_alloc; ending 3 lets it
    // complete. The accepted drawing holds one line, one circle, a Dati text and its title.
    for (int ending = 0; ending < 4; ++ending) {
        SCOPED_TRACE(ending);
        AppProgram p;
        daZire& z = *p.zire;
        z.xLine(0, 0, 1, 1, 0);
        z.xCircle(0, 0, 1, 0);
        z.Dati("kept", 0, 0);
        z.Messaggio("the accepted dial");
        dial().gReclination = 30, dial().gInclCompl = 60;
        TextBox& decl = p.window.txt("txtDecl");
        decl.setText("20");
        int changes = 0;
        // The engine's write counts one change; putting the text back must add none.
        decl.Change = [&] { ++changes; };
        const std::string kinds = z.DrawKinds();
        const size_t texts = z.TextRecords().size();
        // runEvent reports whether the action completed, and allOrNothing wraps the steps whose
        // effects an early end takes back.
        const bool ok = runEvent([&] {
            allOrNothing([&] {
                z.xLine(1, 1, 2, 2, 0);
                z.xLine(2, 2, 3, 3, 0);
                z.xPset(1, 1, 0);
                z.Dati("refused", 1, 1);
                z.Messaggio("the refused dial");
                dial().gReclination = 60, dial().gInclCompl = 30;
                decl.setText("0"); // an engine's write before the end
                if (ending == 0) refuseInput();
                if (ending == 1) fail(FailKind::Overflow, "overflow");
                if (ending == 2) throw std::bad_alloc();
            });
        });
        if (ending == 3) {
            EXPECT_TRUE(ok);
            // The completed action appends two lines and a point as "LLP"; Dati adds no kind.
            EXPECT_EQ(z.DrawKinds(), kinds + "LLP");
            EXPECT_EQ(z.message(), "the refused dial");
            EXPECT_EQ(dial().gReclination, 60);
            EXPECT_EQ(decl.Text(), "0");
            continue;
        }
        // The box holds the user's text again, and putting it back started nothing.
        EXPECT_EQ(decl.Text(), "20");
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(ok);
        EXPECT_EQ(z.DrawKinds(), kinds);
        // The one line left is the accepted one; the circle is a shape, not a line.
        EXPECT_EQ(z.LineRecords().size(), 1u);
        EXPECT_TRUE(z.PointRecords().empty());
        EXPECT_EQ(z.TextRecords().size(), texts);
        EXPECT_EQ(z.message(), "the accepted dial");
        EXPECT_EQ(dial().gReclination, 30);
        EXPECT_EQ(dial().gInclCompl, 60);
        // The next drawing continues the list where the accepted one ended.
        z.xLine(5, 5, 6, 6, 0);
        EXPECT_EQ(z.DrawKinds(), kinds + "L");
        EXPECT_EQ(z.LineRecords().size(), 2u);
        EXPECT_EQ(z.LineRecords()[1].X1, 5);
    }
}
