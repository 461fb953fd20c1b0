// Every number box of the panel, in turn beyond the number range and holding
// no number, on every dial type and under every tool: the action either
// refuses it with one message naming the box and draws nothing, or draws
// exactly what it draws with the box as the panel starts. A box a dial or a
// tool reads without checking it first, or reads without using it, fails here.
#include "AppFixture.h"
#include "RealEngines.h"

#include "app/PendingModules.h"
#include "common/Numbers.h"
#include "engines/common/Frame.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/inclined/Inclined.h"
#include "engines/mirror/Mirror.h"
#include "engines/stereo/Stereo.h"
#include "engines/vertical/Vertical.h"
#include "inputs/PanelRules.h"
#include "support/ScratchDir.h"
#include "utility/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

void useRealModules() {
    AppLinks& l = links();
    linkRealEngines();
    l.DrawMirrorAzimuthLine = ::DrawMirrorAzimuthLine;
    l.MirrorStarTool = ::MirrorStarTool;
    l.cmdData_Click = ::cmdData_Click;
    l.LoadWorldMap = ::LoadWorldMap;
    l.MarkOptionalPosition = ::MarkOptionalPosition;
    l.DrawWorldMapMirror = ::DrawWorldMapMirror;
    l.DrawWorldMapPlane = ::DrawWorldMapPlane;
    l.MarkCitiesPlane = ::MarkCitiesPlane;
    l.MarkCitiesMirror = ::MarkCitiesMirror;
}

// Everything the plot holds, as one text.
std::string picture(daZire& z) {
    std::string s = z.DrawKinds() + "\n" + z.DXF_Text() + "\n" + z.message() + "\n";
    for (const TextRecord& t : z.TextRecords()) s += t.Text + "\n";
    return s;
}

struct Action {
    const char* name;
    const char* type;
    // Before the action: the families ticked for a Run, or a Run of the dial
    // for a tool (with its plot cleared after it).
    std::function<void(AppProgram&)> before;
    std::function<void(AppProgram&)> act;
};

void click(AppProgram& p, const char* button) { p.window.cmd(button).click(); }

// A Run with the usual families; a tool after a Run with none, which leaves the
// dial state the tools work on.
void families(AppProgram& p) {
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ckRomani",
                            "ck_Lemniscate", "ckZodiaco", "ck_Italiche", "CkQibla"})
        p.chk(box).setValue(1);
}
// Every family of the dial at once, the one-shot tools aside.
void everyFamily(AppProgram& p) {
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox && c->Visible && c->Enabled)
            static_cast<CheckBox&>(*c).setValue(1);
    for (const char* tool : {"ckFrame", "ckAz", "ckMirror", "ckBase"}) p.chk(tool).setValue(0);
    p.host.messages.clear();
}
void runFirst(AppProgram& p) {
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) static_cast<CheckBox&>(*c).setValue(0);
    click(p, "cmdRun");
    click(p, "cmdStati"); // the world map, for the map's Plot
    p.window.cmb("cmbStati").setText(" World");
    p.zire->Clear();
}

std::vector<Action> actions() {
    std::vector<Action> a;
    for (const char* type : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"}) {
        a.push_back({"Run", type, families, [](AppProgram& p) { click(p, "cmdRun"); }});
        a.push_back({"Run, every family", type, everyFamily, [](AppProgram& p) { click(p, "cmdRun"); }});
        a.push_back({"Data", type, runFirst, [](AppProgram& p) { click(p, "cmdData"); }});
    }
    auto tick = [](const char* box) { return [box](AppProgram& p) { p.chk(box).setValue(1); }; };
    a.push_back({"Mirror Star", "mnuMirror", runFirst, tick("ckMirror")});
    a.push_back({"Az", "mnuMirror", runFirst, tick("ckAz")});
    a.push_back({"Base", "mnuMirror", runFirst, tick("ckBase")});
    a.push_back({"Frame", "mnuVertSph", runFirst, tick("ckFrame")});
    a.push_back({"Frame", "mnuMirror", runFirst, tick("ckFrame")});
    for (const char* type : {"mnuVertSph", "mnuUni", "mnuMirror"})
        a.push_back({"Plot", type, runFirst, [](AppProgram& p) { click(p, "cmdPlot"); }});
    for (const char* type : {"mnuVertSph", "mnuUni"}) {
        a.push_back({"P with F", type, runFirst, [](AppProgram& p) {
                         p.chk("ckFunction").setValue(1);
                         p.opt("Option_P").setValue(true);
                     }});
        a.push_back({"P", type, runFirst, [](AppProgram& p) {
                         p.chk("ckFunction").setValue(0);
                         p.opt("Option_P").setValue(true);
                     }});
    }
    a.push_back({"Load..", "mnuVertSph", runFirst, [](AppProgram& p) { click(p, "cmdStati"); }});
    return a;
}

TEST(EveryBox, IsRefusedByNameOrChangesNothing) {
    ScratchDir dir("tolv-every-box");
    {
        // A small world map of its own: three points of one country.
        std::ofstream map(dir.file("mondo.csv"), std::ios::binary);
        map << "Italy1;45.0;9.0\r\nItaly1;43.0;11.0\r\nItaly1;41.9;12.5\r\n";
    }
    dir.enter();
    const std::string nines(320, '9');
    for (const Action& action : actions()) {
        std::string baseline;
        {
            AppProgram p;
            useRealModules();
            p.mnu(action.type).click();
            action.before(p);
            p.host.messages.clear();
            action.act(p);
            for (const std::string& m : p.host.messages) ADD_FAILURE() << action.name << " " << action.type << ": " << m;
            baseline = picture(*p.zire);
            if (std::string(action.name) != "Load..") {
                EXPECT_FALSE(p.zire->DrawKinds().empty() && p.zire->TextRecords().empty())
                    << action.name << " " << action.type << " draws nothing to compare with";
            }
        }
        for (const inputs::PanelBox& b : inputs::panelBoxes()) {
            for (const std::string& text : {nines, std::string("abc")}) {
                SCOPED_TRACE(std::string(action.name) + " on " + action.type + ", " + b.box + " \"" +
                             text.substr(0, 5) + "\"");
                AppProgram p;
                useRealModules();
                p.mnu(action.type).click();
                action.before(p);
                p.host.messages.clear();
                const std::string before = picture(*p.zire);
                p.txt(b.box).setText(text);
                action.act(p);
                if (p.host.messages.empty()) {
                    EXPECT_EQ(picture(*p.zire), baseline);
                    continue;
                }
                ASSERT_EQ(p.host.messages.size(), 1u) << p.host.messages[0];
                const std::string name = inputs::boxName(b);
                EXPECT_EQ(p.host.messages[0].rfind(name + ": ", 0), 0u) << p.host.messages[0];
                EXPECT_NE(p.host.messages[0].find(" is refused; "), std::string::npos) << p.host.messages[0];
                EXPECT_EQ(picture(*p.zire), before);
            }
        }
    }
    dir.leave();
}

} // namespace

namespace {
// A hidden box the dial does not use never stops or changes its Run; one it
// uses is refused by name before anything is drawn.
TEST(EveryBox, HiddenBoxesStopOnlyTheDialsThatUseThem) {
    const std::string nines(320, '9');
    struct Case {
        const char* type;
        const char* box;
        const char* tick; // a family ticked besides the usual ones
        bool refused;
    };
    const Case cases[] = {
        {"mnuVertSph", "TxtRadius", nullptr, false},     // the cylinder's radius
        {"mnuVertSph", "txtReclinZ", nullptr, false},    // the upright wall's hidden tilt
        {"mnuCCs", "txtReclinZ", nullptr, false},
        {"mnuMirror", "txtSid_h", "ckStar", false},      // the star lines are the vertical dial's
        {"mnuCCs", "txtAO", nullptr, false},
    };
    for (const Case& c : cases) {
        for (const std::string& text : {nines, std::string("abc")}) {
            SCOPED_TRACE(std::string(c.type) + " " + c.box + " " + text.substr(0, 3));
            std::string pictures[2];
            for (int broken = 0; broken < 2; ++broken) {
                AppProgram p;
                useRealModules();
                p.mnu(c.type).click();
                EXPECT_FALSE(p.window.txt(c.box).Visible);
                families(p);
                if (c.tick) p.chk(c.tick).setValue(1);
                if (broken) p.txt(c.box).setText(text);
                click(p, "cmdRun");
                pictures[broken] = picture(*p.zire);
                if (broken && c.refused) {
                    ASSERT_EQ(p.host.messages.size(), 1u);
                    EXPECT_EQ(p.host.messages[0].rfind(inputs::boxName(*inputs::panelBox(c.box)) + ": ", 0), 0u)
                        << p.host.messages[0];
                    EXPECT_TRUE(p.zire->DrawKinds().empty());
                } else {
                    EXPECT_TRUE(p.host.messages.empty());
                }
            }
            EXPECT_GT(pictures[0].size(), 1000u);
            if (!c.refused) {
                EXPECT_EQ(pictures[1], pictures[0]);
            }
        }
    }
}
} // namespace

namespace {
// The diagram's layout hides the place's longitude, zone and hour fraction,
// the gnomon and the boxes of every other dial's families and tools. Its Run,
// its Data, the Frame tick and the utility board's Calculate on its panel
// read none of them: each such box, beyond the number range, holding no
// number or holding a value no other box has, stops nothing and changes
// nothing they write or draw. The boxes it reads it shows, with the words
// that name them in a refusal (the height of its signs under "Zodiac").
TEST(EveryBox, TheDiagramReadsNoBoxItsLayoutHides) {
    std::vector<const char*> hidden;
    {
        AppProgram p;
        useRealModules();
        p.mnu("mnuDia").click();
        for (const inputs::PanelBox& b : inputs::panelBoxes()) {
            if (!p.txt(b.box).Visible) {
                hidden.push_back(b.box);
                continue;
            }
            if (!std::strchr(b.readers, 'S')) continue;
            EXPECT_TRUE(p.window.get(b.label).Visible) << b.box;
        }
        EXPECT_TRUE(p.txt("txtZodiacsize").Visible);
        EXPECT_FALSE(p.chk("ckZodiaco").Enabled); // the diagram always draws its signs
        p.txt("txtZodiacsize").setText("abc");
        click(p, "cmdRun");
        EXPECT_EQ(p.host.messages, std::vector<std::string>{"Zodiac: abc is refused; it must be a finite number."});
    }
    for (const char* box : {"txtLON", "TxtFuso", "TxtHour", "TxtStilo"})
        EXPECT_NE(std::find_if(hidden.begin(), hidden.end(), [&](const char* h) { return std::string(h) == box; }),
                  hidden.end())
            << box;

    // What an action leaves: the plot, the messages, the panel's texts and
    // the board's report.
    auto outcome = [](AppProgram& p, const std::string& report, const char* broken) {
        std::string s = picture(*p.zire) + report + "\n";
        for (const std::string& m : p.host.messages) s += "message: " + m + "\n";
        for (const auto& c : p.window.controls())
            if (c->kind() == ControlKind::TextBox && c->name() != broken)
                s += c->name() + "=" + static_cast<TextBox&>(*c).Text() + "\n";
        return s;
    };
    const char* const actions[] = {"Run", "Data", "Frame", "Calculate"};
    for (const char* action : actions) {
        for (const char* box : hidden) {
            for (const std::string& text : {std::string(320, '9'), std::string("abc"), std::string("-7")}) {
                SCOPED_TRACE(std::string(action) + ", " + box + " \"" + text.substr(0, 3) + "\"");
                std::string outcomes[2];
                for (int broken = 0; broken < 2; ++broken) {
                    AppProgram p;
                    useRealModules();
                    p.mnu("mnuDia").click();
                    families(p);
                    p.chk("ckFunction").setValue(1); // the diagram's listing, the report's tables
                    p.txt("txtReclinZ").setText("0");
                    if (broken) p.txt(box).setText(text);
                    const std::string act = action;
                    std::string report;
                    if (act != "Run") {
                        click(p, "cmdRun");
                        EXPECT_TRUE(p.host.messages.empty());
                        p.zire->Clear();
                    }
                    if (act == "Run") click(p, "cmdRun");
                    if (act == "Data") click(p, "cmdData");
                    if (act == "Frame") p.chk("ckFrame").setValue(1);
                    if (act == "Calculate") {
                        frmDeclin board;
                        board.Form_Load();
                        const std::pair<const char*, const char*> typed[] = {
                            {"txtLAT", "45"}, {"txtLON", "-9"}, {"TxtFuso", "-1"}, {"txtDay", "21"},
                            {"txtMonth", "6"}, {"txtYear", "2024"}, {"txtHH", "12"}, {"txtMM", "0"},
                            {"txtSS", "0"}};
                        for (const auto& [name, value] : typed) board.txt(name).setText(value);
                        board.cmd("cmdCalcola").click();
                        report = board.txt("txtResult").Text();
                        EXPECT_NE(report.find("Julian Day: "), std::string::npos);
                    }
                    outcomes[broken] = outcome(p, report, box);
                }
                EXPECT_EQ(outcomes[1], outcomes[0]);
            }
        }
    }
}
} // namespace

namespace {
// Whatever layout came before (the diagram's hides the most), each dial's
// layout shows every box its engine reads.
TEST(EveryBox, EachDialShowsTheBoxesItReadsWhateverCameBefore) {
    const std::pair<const char*, char> types[] = {
        {"mnuVertSph", 'V'}, {"mnuUni", 'F'}, {"mnuDia", 'S'}, {"mnuMirror", 'M'}, {"mnuCCs", 'C'}};
    for (const auto& [first, unused] : types) {
        for (const auto& [type, engine] : types) {
            SCOPED_TRACE(std::string(first) + " then " + type);
            AppProgram p;
            p.mnu(first).click();
            p.mnu(type).click();
            for (const inputs::PanelBox& b : inputs::panelBoxes()) {
                if (!std::strchr(b.readers, engine)) continue;
                EXPECT_TRUE(p.txt(b.box).Visible) << b.box;
                EXPECT_TRUE(p.window.get(b.label).Visible) << b.label;
            }
        }
    }
}

// A tick that makes a dial read a box shows that box and the words beside
// it, whatever layout came before. Typed "abc" the box is refused by those
// words and nothing is drawn; two values of it draw two pictures while the
// tick is on (the box is read) and one while it is off (it is not).
TEST(EveryBox, ATickThatReadsABoxShowsIt) {
    struct Case {
        const char* type;
        const char* tick; // nullptr: the dial reads the box whatever is ticked
        const char* box;
        const char* words; // beside the box, as the refusal names it
        const char* values[2];
    };
    const Case cases[] = {
        {"mnuUni", "ckAlt", "txt_Definition", "Definition", {"5", "10"}}, // the almucantars' step
        {"mnuVertSph", nullptr, "txt_Definition", "Definition", {"5", "10"}},
        {"mnuDia", nullptr, "txtZodiacsize", "Zodiac", {"0.03", "0.06"}}, // the height of its signs
    };
    for (const Case& c : cases) {
        const inputs::PanelBox* b = inputs::panelBox(c.box);
        ASSERT_NE(b, nullptr);
        for (const char* first : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"}) {
            SCOPED_TRACE(std::string(first) + " then " + c.type + " " + c.box);
            AppProgram p;
            p.mnu(first).click();
            p.mnu(c.type).click();
            EXPECT_TRUE(p.txt(c.box).Visible);
            EXPECT_TRUE(p.window.get(b->label).Visible);
            EXPECT_EQ(Trim(p.window.get(b->label).Caption), c.words);
        }
        for (const bool ticked : {true, false}) {
            if (!c.tick && !ticked) continue;
            SCOPED_TRACE(std::string(c.type) + " " + c.box + (ticked ? " ticked" : " not ticked"));
            std::string pictures[2];
            for (int v = 0; v < 2; ++v) {
                AppProgram p;
                useRealModules();
                p.mnu(c.type).click();
                families(p);
                if (c.tick) p.chk(c.tick).setValue(ticked ? 1 : 0);
                p.txt(c.box).setText(c.values[v]);
                click(p, "cmdRun");
                EXPECT_TRUE(p.host.messages.empty());
                pictures[v] = picture(*p.zire);
                EXPECT_GT(pictures[v].size(), 1000u);
            }
            EXPECT_EQ(pictures[0] != pictures[1], ticked);
            if (!ticked) continue;
            AppProgram p;
            useRealModules();
            p.mnu(c.type).click();
            families(p);
            if (c.tick) p.chk(c.tick).setValue(1);
            p.txt(c.box).setText("abc");
            click(p, "cmdRun");
            EXPECT_EQ(p.host.messages, std::vector<std::string>{std::string(c.words) +
                                                                ": abc is refused; it must be a finite number."});
            EXPECT_TRUE(p.zire->DrawKinds().empty());
        }
    }
}

// Data reads the plane as the accepted Run drew it: where the layout hides
// the tilt the wall stands upright, its tilt counted from the zenith,
// whichever of the tilt's two options another dial left chosen. Where the
// layout shows the tilt, the option chosen says how it is counted. The
// critical plane of the wall is worked out here: tan r = cos D / tan phi.
TEST(EveryBox, DataReadsTheOptionBehindThePlaneAsRunDid) {
    const double rad = std::acos(-1.0) / 180;
    const double r = std::atan(std::cos(23.5 * rad) / std::tan(41.3 * rad)) / rad;
    auto fixed2 = [](double v) {
        char s[32];
        std::snprintf(s, sizeof s, "%.2f", v);
        return std::string(s);
    };
    const std::string reclination = "critical reclination of the dial = " + fixed2(r);
    const std::string inclination = "critical inclination of the dial = " + fixed2(90 - r);
    ASSERT_EQ(fixed2(r), "46.23");
    struct Case {
        const char* option; // chosen on the flat dial's panel first
        const char* type;
        const char* tilt;   // typed where the layout shows it
        const std::string& line;
    };
    const Case cases[] = {
        {"OptZenital", "mnuVertSph", nullptr, reclination},
        {"OptHorizontal", "mnuVertSph", nullptr, reclination},
        {"OptZenital", "mnuUni", "0", reclination},
        {"OptHorizontal", "mnuUni", "90", inclination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " then " + c.type);
        AppProgram p;
        useRealModules();
        p.mnu("mnuUni").click();
        p.opt(c.option).setValue(true);
        p.mnu(c.type).click();
        const std::pair<const char*, const char*> boxes[] = {
            {"txtLAT", "41.3"}, {"txtDecl", "23.5"}, {"TxtStilo", "0.12"}};
        for (const auto& [box, text] : boxes) p.txt(box).setText(text);
        if (c.tilt) p.txt("txtReclinZ").setText(c.tilt);
        click(p, "cmdRun");
        EXPECT_TRUE(p.host.messages.empty());
        p.zire->Clear();
        // The option changed since the Run changes nothing Data reports.
        p.opt(std::string(c.option) == "OptZenital" ? "OptHorizontal" : "OptZenital").setValue(true);
        click(p, "cmdData");
        std::string data;
        for (const TextRecord& t : p.zire->TextRecords()) data += t.Text + "\n";
        EXPECT_NE(data.find(c.line), std::string::npos) << data;
        const std::string& other = &c.line == &reclination ? inclination : reclination;
        EXPECT_EQ(data.find(other.substr(0, 28)), std::string::npos) << data;
    }
}

// What Data reports follows the dial the last Run drew, not the menus opened
// or the dials drawn before it: the cylinder and the reflection dial give
// their tangent lighted planes and no tilt of a plane, the plane dials (the
// diagram's included) their tilt and the sun on the plane and no tangent
// planes.
TEST(EveryBox, DataFollowsTheDialNotWhatCameBefore) {
    using Steps = std::vector<const char*>; // menu items opened or chosen, and Runs
    const Steps histories[] = {{},
                               {"O_PIANI"},
                               {"mnuStereo"},
                               {"mnuVertSph", "Run"},
                               {"O_PIANI", "mnuUni", "Run"},
                               {"mnuStereo", "mnuDia", "Run"},
                               {"mnuCCs", "Run"},
                               {"mnuMirror", "Run"}};
    for (const char* type : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"}) {
        std::string fresh;
        for (const Steps& history : histories) {
            std::string trace = type;
            for (const char* step : history) trace += std::string(" after ") + step;
            SCOPED_TRACE(trace);
            AppProgram p;
            useRealModules();
            for (const char* step : history) {
                if (std::string(step) == "Run") {
                    p.txt("TxtRadius").setText("0.8");
                    click(p, "cmdRun");
                } else {
                    p.mnu(step).click();
                }
            }
            p.mnu(type).click();
            const std::pair<const char*, const char*> boxes[] = {
                {"txtLAT", "45"},     {"txtDecl", "20"},    {"txtLON", "10"},  {"TxtFuso", "-1"},
                {"TxtStilo", "0.3"},  {"TxtRadius", "0.5"}, {"txtReclinZ", "0"}, {"x1txt", "-0.5"},
                {"x2txt", "0.5"},     {"y1txt", "0.7"},     {"y2txt", "-0.7"}};
            for (const auto& [box, text] : boxes) p.txt(box).setText(text);
            p.host.messages.clear();
            click(p, "cmdRun");
            EXPECT_TRUE(p.host.messages.empty());
            p.zire->Clear();
            click(p, "cmdData");
            std::string data;
            for (const TextRecord& t : p.zire->TextRecords()) data += t.Text + "\n";
            if (history.empty()) {
                fresh = data;
                const bool plane = std::string(type) != "mnuMirror" && std::string(type) != "mnuCCs";
                EXPECT_EQ(data.find("Tangent lighted planes") != std::string::npos, !plane) << data;
                EXPECT_EQ(data.find("Reclination ") != std::string::npos, plane) << data;
                EXPECT_EQ(data.find("Sun's declination") != std::string::npos, plane) << data;
            } else {
                EXPECT_EQ(data, fresh);
            }
        }
    }
}

// Data describes the dial of the last accepted Run: a box it reads (the place,
// the plane, the gnomon, the zone, the line of declination, the hour fraction)
// typed beyond the range since stops nothing and changes no line; the next Run
// refuses it by name.
TEST(EveryBox, DataReadsNoBoxTypedSinceTheRun) {
    const std::string nines(320, '9');
    const std::pair<const char*, const char*> boxes[] = {
        {"TxtFuso", "S.T. Zone: CEM=-1"}, {"txtLON", "Long W +, E -"}, {"txtLineofdeclination", "Line of declination"},
        {"TxtHour", "Hour fraction"},     {"txtDecl", "Dec W +, E -"}};
    for (const char* type : {"mnuVertSph", "mnuCCs"}) {
        for (const auto& [box, name] : boxes) {
            SCOPED_TRACE(std::string(type) + " " + box);
            AppProgram p;
            useRealModules();
            p.mnu(type).click();
            runFirst(p);
            click(p, "cmdData");
            const std::string accepted = picture(*p.zire);
            EXPECT_FALSE(p.zire->TextRecords().empty());
            p.zire->Clear();
            p.host.messages.clear();
            p.txt(box).setText(nines);
            click(p, "cmdData");
            EXPECT_TRUE(p.host.messages.empty());
            EXPECT_EQ(picture(*p.zire), accepted);
            EXPECT_EQ(p.txt(box).Text(), nines);
            click(p, "cmdRun");
            ASSERT_EQ(p.host.messages.size(), 1u);
            EXPECT_EQ(p.host.messages[0], std::string(name) + ": " + std::string(20, '9') + "..." +
                                              std::string(10, '9') + " is refused; it must be a finite number.");
        }
    }
}
} // namespace

#include "common/Numbers.h"
#include "common/Records.h"
#include "persist/Dictionary.h"

#include <cstring>
#include <filesystem>

namespace {
// Every box of the table, on every dial layout and in English and Italian, is
// named in its refusal as the panel's words beside it read: the caption of its
// label (or of the tick it belongs to), as the panel shows it now.
TEST(EveryBox, IsNamedAsThePanelsLabelReads) {
    // What the user reads beside each box: the controls' captions, then a
    // suffix for the boxes that share one caption.
    struct Named {
        const char* box;
        std::vector<const char*> captions;
        const char* suffix;
    };
    const Named named[] = {
        {"txtLAT", {"lblLatitudine"}, ""},          {"txtDecl", {"lblDeclinazione"}, ""},
        {"txtLON", {"lblLongitudine"}, ""},         {"TxtRadius", {"lblradius"}, ""},
        {"TxtStilo", {"p_Stilo"}, ""},              {"TxtFuso", {"lblFuso"}, ""},
        {"TxtInizio", {"Orainizilale"}, ""},        {"TxtFine", {"Orafinale"}, ""},
        {"TxtHour", {"LblHour"}, ""},               {"txtReclinZ", {"lblInclinazione"}, ""},
        {"txtNumbersize", {"ckRomani"}, ""},        {"txtArabi", {"ckArabi"}, ""},
        {"x1txt", {"ckFrame"}, " x1"},              {"y1txt", {"ckFrame"}, " y1"},
        {"x2txt", {"ckFrame"}, " x2"},              {"y2txt", {"ckFrame"}, " y2"},
        {"txtLineofdeclination", {"lblLineofdeclination"}, ""},
        {"txt_Definition", {"lbl_Definizione"}, ""}, {"txtQlat", {"CkQibla", "lblQlat"}, ""},
        {"txtQlon", {"CkQibla", "lblQlon"}, ""},    {"txtZodiacsize", {"ckZodiaco"}, ""},
        {"TextAzimut", {"ckAz"}, ""},               {"txtV1", {"lblV1"}, ""},
        {"txtSid_h", {"ckStar"}, " h"},             {"txtSid_m", {"ckStar"}, " m"},
        {"txtSid_s", {"ckStar"}, " s"},             {"txtmirror_dec", {"LBLMIrrorDEC"}, ""},
        {"Txtinc_mirror", {"lblmirror"}, ""},       {"txtAO", {"lblAO"}, ""},
        {"txtDelta", {"lblDelta"}, ""},             {"txt_R2", {"LabWest"}, ""},
        {"TxtRayon", {"lblEast"}, ""},              {"Filtertxt", {"Lblfilter"}, ""},
    };
    ASSERT_EQ(std::size(named), inputs::panelBoxes().size());
    ScratchDir dir("tolv-box-names");
    dir.enter();
    for (const char* language : {"", "DBItalianoQuorx.txt"}) {
        if (*language) {
            const auto bytes =
                records::readFile((std::filesystem::path(TOLV_SOURCE_DIR) / "data" / language).string());
            ASSERT_TRUE(bytes && records::writeFileAtomic("DBQuorx.txt", *bytes));
        }
        const std::pair<const char*, char> types[] = {
            {"mnuVertSph", 'V'}, {"mnuUni", 'F'}, {"mnuDia", 'S'}, {"mnuMirror", 'M'}, {"mnuCCs", 'C'}};
        for (const auto& [type, engine] : types) {
            ResetDictionary();
            AppProgram p;
            dial().gDictTag = "Quorx";
            p.window.MDIForm_Load();
            p.mnu(type).click();
            for (const Named& n : named) {
                SCOPED_TRACE(std::string(language) + " " + type + " " + n.box);
                ASSERT_NE(inputs::panelBox(n.box), nullptr);
                std::string shown;
                for (const char* c : n.captions) {
                    const Control& label = p.window.get(c);
                    shown += (shown.empty() ? "" : " ") + Trim(label.Caption);
                    // The words are there to read wherever the dial's box is.
                    if (p.txt(n.box).Visible && std::strchr(inputs::panelBox(n.box)->readers, engine)) {
                        EXPECT_TRUE(label.Visible) << c;
                    }
                }
                shown += n.suffix;
                p.host.messages.clear();
                p.txt(n.box).setText(std::string(320, '9'));
                runEvent([&] { inputs::boxValue(n.box); });
                ASSERT_EQ(p.host.messages.size(), 1u);
                EXPECT_EQ(p.host.messages[0].substr(0, shown.size() + 2), shown + ": ") << p.host.messages[0];
            }
        }
    }
    ResetDictionary();
    dir.leave();
}
} // namespace
