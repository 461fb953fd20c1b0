// A refused Run changes nothing: the dial's state, the display list and the
// title line stay those of the last accepted Run, and every tool after it
// draws on that dial, not on the refused one.
#include "WholeProgram.h"
#include "common/Failure.h"
#include "forms/Host.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

using Boxes = std::vector<std::pair<const char*, std::string>>;

void type(WholeProgram& p, const Boxes& boxes) {
    for (const auto& [n, v] : boxes) p.window.txt(n).setText(v);
}

// The run values every tool and the report take from the last Run.
std::vector<double> runValues() {
    const DialState& d = dial();
    return {d.gHemisphere, double(d.gEastSign), d.gDeclDeg, d.gDeclRad, d.gDeclSign, d.gReclination,
            d.gInclCompl, d.gLatRad, d.gStyle, d.gReclinationRad, d.gHorizonY, d.gRadius};
}

struct DialCase {
    const char* label;
    std::vector<const char*> menus; // clicked in this order
    Boxes accepted;                 // the panel of the accepted Run
    Boxes changed;                  // typed after it, before the refused Run or without one
    std::vector<const char*> clicked; // another dial type, options and check boxes changed with them
    std::vector<Tool> tools;
    std::vector<std::pair<const char*, std::string>> refusals; // one box each, put back after the Run
};

const std::string kOverflow(320, '9');

// What happens between the accepted Run and the tools.
enum class Between { Nothing, Edit, RefusedRun };

// The accepted Run, then nothing, the changed panel, or the changed panel and
// a Run refused by `refusal` (the refused box put back afterwards), then every
// tool in turn on a cleared plot: what each tool drew.
std::vector<std::vector<std::string>> afterRun(const DialCase& c, Between between,
                                               const std::pair<const char*, std::string>* refusal = nullptr) {
    WholeProgram p;
    for (const char* m : c.menus) p.window.mnu(m).click();
    type(p, c.accepted);
    p.window.cmd("cmdRun").click();
    EXPECT_TRUE(p.host.messages.empty()) << c.label << ": " << (p.host.messages.empty() ? "" : p.host.messages[0]);
    EXPECT_GT(p.zire->DrawKinds().size(), 10u) << c.label;
    if (between != Between::Nothing) {
        // Another dial type picked first: its layout fills some boxes, the
        // tools' own among them (the map's filter and bounds), which are put
        // back: the tools read those as they stand.
        const char* own[] = {"Filtertxt", "txt_R2", "TxtRayon", "TextAzimut", "txtAO", "txtDelta", "txtV1"};
        std::vector<std::string> ownTexts;
        for (const char* box : own) ownTexts.push_back(p.window.txt(box).Text());
        // (Without a Run: a refused Run is refused by the accepted dial's boxes.)
        for (const char* name : c.clicked)
            if (between == Between::Edit && p.window.get(name).kind() == ControlKind::MenuItem)
                p.window.mnu(name).click();
        for (size_t k = 0; k < std::size(own); ++k) p.window.txt(own[k]).setText(ownTexts[k]);
        type(p, c.changed);
        for (const char* name : c.clicked) {
            if (p.window.get(name).kind() == ControlKind::MenuItem) continue;
            if (p.window.get(name).kind() == ControlKind::OptionButton) {
                p.window.opt(name).click();
            } else {
                p.window.chk(name).setValue(1 - p.window.chk(name).Value());
            }
        }
    }
    if (between == Between::RefusedRun) {
        const std::vector<double> kept = runValues();
        const std::vector<std::string> shown = records(*p.zire);
        const std::string title = p.zire->message();
        const std::string before = p.window.txt(refusal->first).Text();
        p.window.txt(refusal->first).setText(refusal->second);
        p.window.cmd("cmdRun").click();
        EXPECT_EQ(p.host.messages.size(), 1u) << "one message";
        EXPECT_EQ(runValues(), kept) << "the dial's state";
        EXPECT_TRUE(sameRecords(records(*p.zire), shown)) << "the display list";
        EXPECT_EQ(p.zire->message(), title);
        p.window.txt(refusal->first).setText(before);
    }
    std::vector<std::vector<std::string>> drawn;
    for (Tool t : c.tools) {
        SCOPED_TRACE(name(t));
        p.zire->Clear();
        use(p, t);
        if (t == Tool::Base) p.window.chk("ckBase").setValue(0);
        drawn.push_back(records(*p.zire));
        EXPECT_GT(p.zire->DrawKinds().size() + p.zire->TextRecords().size(), 0u) << name(t) << " drew nothing";
    }
    EXPECT_EQ(p.host.messages.size(), between == Between::RefusedRun ? 1u : 0u);
    // The boxes keep what the user typed.
    if (between != Between::Nothing) {
        for (const auto& [box, text] : c.changed) EXPECT_EQ(p.window.txt(box).Text(), text) << box;
    }
    return drawn;
}

const Boxes kFrame1 = {{"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}};
Boxes with(Boxes a, const Boxes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Data and every tool after an edit not yet Run, or after a refused Run, draw
// exactly what they draw right after the accepted Run: the latitude, the
// declination, the gnomon, the place, the frame, the hour boxes, the mirror's
// angles and the dial's options count only from the next accepted Run.
TEST(AllOrNothing, EveryRefusedRunLeavesTheLastAcceptedDialForEveryTool) {
    ScratchDir dir("tolv-refused");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    const std::vector<Tool> planeTools = {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF, Tool::Data, Tool::Frame};
    const Boxes place = {{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                         {"txtAO", "30"},  {"txtDelta", "10"}};
    // Every box of the place, the wall and the frame the tools and Data read.
    const Boxes moved = {{"txtLAT", "50"},  {"txtDecl", "-30"}, {"TxtStilo", "0.3"},
                         {"txtLON", "-10"}, {"TxtFuso", "1"},   {"TxtHour", "2"},
                         {"x1txt", "-0.5"}, {"y2txt", "-0.4"},  {"txtLineofdeclination", "10"}};
    const DialCase cases[] = {
        {"flat dial",
         {"O_PIANI", "mnuUni"},
         with(with(place, kFrame1), {{"txtReclinZ", "30"}}),
         with(moved, {{"txtReclinZ", "60"}}),
         {"mnuVertSph", "OptHorizontal", "ck_Etna", "ckFunction"},
         planeTools,
         {{"TxtStilo", "0"},
          {"TxtStilo", "abc"},
          {"TxtHour", kOverflow},
          {"txtNumbersize", kOverflow},
          {"txtArabi", kOverflow},
          {"x1txt", kOverflow},
          {"txtLineofdeclination", kOverflow},
          {"txtQlat", kOverflow},
          {"txtQlon", kOverflow},
          {"txtZodiacsize", kOverflow},
          {"txtLAT", "-40"}}},
        {"vertical dial",
         {"mnuVertSph"},
         with(place, kFrame1),
         moved,
         {"mnuMirror", "ck_Etna"},
         planeTools,
         {{"TxtStilo", "0"},
          {"txt_Definition", kOverflow},
          {"txtSid_h", kOverflow},
          {"txtZodiacsize", kOverflow},
          {"txtLAT", "-40"}}},
        {"reflection dial",
         {"mnuMirror"},
         {{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
          {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"},
          {"y2txt", "-6"}, {"txtReclinZ", "30"}, {"TextAzimut", "120"}, {"txt_R2", "-180"}, {"TxtRayon", "180"}},
         {{"txtReclinZ", "60"}, {"txtDecl", "10"}, {"txtLON", "-10"}, {"txtLAT", "40"}, {"TxtStilo", "3"},
          {"txtmirror_dec", "20"}, {"Txtinc_mirror", "70"}, {"x2txt", "4"}, {"TxtFuso", "1"}},
         {"mnuVertSph", "OptHorizontal", "ck_Etna"},
         {Tool::MapPlot, Tool::Base, Tool::MirrorStar, Tool::Azimuth, Tool::Data, Tool::Frame},
         {{"TxtStilo", "0"}, {"TxtInizio", kOverflow}, {"txtmirror_dec", kOverflow}, {"txtAO", kOverflow}}},
        {"cylinder",
         {"mnuCCs"},
         {{"txtLAT", "10"}, {"txtDecl", "20"}, {"TxtRadius", "0.5"}, {"TxtStilo", "0.2"}, {"txtLON", "0"},
          {"TxtFuso", "0"}},
         with(moved, {{"TxtRadius", "0.7"}}),
         {"mnuDia", "OptConvex", "ck_Etna"},
         {Tool::MapPlot, Tool::Data},
         {{"TxtRadius", "0"}, {"TxtStilo", "0"}, {"txtLAT", "-10"}}},
        {"stereographic diagram",
         {"mnuDia"},
         with(place, {{"txtReclinZ", "30"}}),
         with(moved, {{"txtReclinZ", "60"}, {"TxtRadius", "0.7"}}),
         {"mnuCCs", "OptHorizontal", "ckFunction"},
         {Tool::MapPlot, Tool::Data},
         {{"TxtRadius", "0"}, {"txtNumbersize", kOverflow}, {"txtLAT", "-40"}}},
        // Accepted dials at exact values, where a branch is decided by the
        // typed value: the refused Run must not move them either.
        {"flat dial at exact half turns",
         {"O_PIANI", "mnuUni"},
         with(with(place, kFrame1), {{"txtReclinZ", "180"}, {"txtDecl", "180"}}),
         with(moved, {{"txtReclinZ", "90"}}),
         {},
         planeTools,
         {{"TxtStilo", "0"}, {"txtLAT", "-40"}}},
        {"vertical dial on the equator",
         {"mnuVertSph"},
         with(with(place, kFrame1), {{"txtLAT", "0"}, {"txtDecl", "90"}}),
         moved,
         {},
         planeTools,
         {{"TxtStilo", "0"}, {"txtLAT", "-1"}}},
        {"reflection dial, the mirror's normal at the pole",
         {"mnuMirror"},
         {{"txtLAT", "45"}, {"txtDecl", "0"}, {"TxtStilo", "1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
          {"txtmirror_dec", "180"}, {"Txtinc_mirror", "45"}, {"x1txt", "-4"}, {"x2txt", "4"}, {"y1txt", "4"},
          {"y2txt", "-4"}, {"txtReclinZ", "0"}, {"TextAzimut", "15"}, {"txtAO", "0"}, {"txtDelta", "10"},
          {"txt_R2", "-180"}, {"TxtRayon", "180"}},
         {{"txtReclinZ", "-90"}, {"txtLAT", "0"}, {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}},
         {},
         {Tool::MapPlot, Tool::Base, Tool::MirrorStar, Tool::Azimuth, Tool::Data, Tool::Frame},
         {{"TxtStilo", "0"}, {"txtmirror_dec", kOverflow}}},
    };
    for (const DialCase& c : cases) {
        const auto accepted = afterRun(c, Between::Nothing);
        auto expectAccepted = [&](const std::vector<std::vector<std::string>>& drawn) {
            ASSERT_EQ(drawn.size(), accepted.size());
            for (size_t k = 0; k < drawn.size(); ++k)
                EXPECT_TRUE(sameRecords(drawn[k], accepted[k])) << name(c.tools[k]);
        };
        {
            SCOPED_TRACE(::testing::Message() << c.label << ", edited without a Run");
            expectAccepted(afterRun(c, Between::Edit));
        }
        for (const auto& refusal : c.refusals) {
            SCOPED_TRACE(::testing::Message() << c.label << ", " << refusal.first << " "
                                              << refusal.second.substr(0, 8));
            expectAccepted(afterRun(c, Between::RefusedRun, &refusal));
        }
    }
}

// Data and the tools take the accepted dial as its Run left it: the boxes its
// engine wrote on the way (a horizontal plane's declination "0", a level
// mirror's "0") and every tick as it stood, the families, F and the Standard
// Meridian time among them, whatever is changed before the next Run.
TEST(AllOrNothing, DataAndToolsTakeTheTicksOfTheRunAndTheBoxesItsEngineWrote) {
    ScratchDir dir("tolv-accepted-ticks");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    const std::vector<Tool> planeTools = {Tool::Data, Tool::MapPlot, Tool::PlacesF, Tool::PointNoF, Tool::Frame};
    std::vector<Tool> tools = planeTools;
    // Every tick of a plane dial's panel that is not a tool's own.
    const std::vector<const char*> ticks = {
        "chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Orizzonte", "ck_Italiche",
        "ck_babiloniche",     "ckTemp",            "ck_Sustilare",   "ck_Triangolo", "ckAlt",
        "CkQibla",            "ckAsr",             "ckSiderali",     "CkConic",      "ckArabi",
        "ck_Etna",            "ckFunction"};
    auto setTick = [&](WholeProgram& p, const char* name, int value) {
        auto& box = p.window.chk(name);
        auto click = box.Click;
        box.Click = nullptr;
        box.setValue(value);
        box.Click = click;
    };
    // The Run of `panel` with `ticked`, then `after`, then each tool on a
    // cleared plot.
    auto drawn = [&](const std::vector<const char*>& menus, const Boxes& panel,
                     const std::vector<const char*>& ticked, const std::function<void(WholeProgram&)>& after) {
        WholeProgram p;
        for (const char* m : menus) p.window.mnu(m).click();
        type(p, panel);
        for (const char* t : ticks) setTick(p, t, 0);
        for (const char* t : ticked) setTick(p, t, 1);
        p.window.cmd("cmdRun").click();
        EXPECT_TRUE(p.host.messages.empty());
        if (after) after(p);
        std::vector<std::vector<std::string>> out;
        for (Tool t : tools) {
            p.zire->Clear();
            use(p, t);
            out.push_back(records(*p.zire));
        }
        EXPECT_TRUE(p.host.messages.empty());
        return out;
    };
    auto expectSame = [&](const std::vector<std::vector<std::string>>& a,
                          const std::vector<std::vector<std::string>>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) EXPECT_TRUE(sameRecords(a[k], b[k])) << name(tools[k]);
    };
    auto differs = [&](const std::vector<std::vector<std::string>>& a,
                       const std::vector<std::vector<std::string>>& b) {
        for (size_t k = 0; k < a.size(); ++k)
            if (!sameRecords(a[k], b[k])) return true;
        return false;
    };
    {
        // (The reflection dial's engine writes D 0 and, under a level
        // mirror, md 0 too; its tools read both boxes.)
        SCOPED_TRACE("a horizontal plane typed at D -14.57 under a level mirror typed md 10");
        tools = {Tool::Data, Tool::MapPlot, Tool::Base, Tool::MirrorStar, Tool::Azimuth, Tool::Frame};
        const std::vector<const char*> menus = {"mnuMirror"};
        auto plane = [&](const char* decl, const char* md) {
            return Boxes{{"txtLAT", "45.7438"}, {"txtDecl", decl}, {"TxtStilo", "2"}, {"txtLON", "0"},
                         {"TxtFuso", "0"}, {"txtmirror_dec", md}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"},
                         {"x2txt", "6"}, {"y1txt", "6"}, {"y2txt", "-6"}, {"txtReclinZ", "90"},
                         {"TextAzimut", "120"}, {"txt_R2", "-180"}, {"TxtRayon", "180"}, {"txtAO", "30"},
                         {"txtDelta", "10"}};
        };
        const std::vector<const char*> ticked = {"chkOreAstronomiche", "ck_Triangolo"};
        expectSame(drawn(menus, plane("-14.57", "10"), ticked, nullptr),
                   drawn(menus, plane("0", "0"), ticked, nullptr));
        tools = planeTools;
    }
    // A vertical dial east of its zone's meridian, with F: Data's hour tables
    // are corrected in longitude with the Standard Meridian time.
    const std::vector<const char*> menus = {"mnuVertSph"};
    const Boxes wall = with({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "10"},
                             {"TxtFuso", "0"}, {"txtAO", "30"}, {"txtDelta", "10"}},
                            kFrame1);
    for (const bool standard : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "vertical dial, longitude 10, Standard Meridian time " << standard);
        std::vector<const char*> ticked = {"chkOreAstronomiche", "ck_Italiche", "ck_Triangolo", "ckArabi",
                                           "ckFunction"};
        if (standard) ticked.push_back("ck_Etna");
        const auto accepted = drawn(menus, wall, ticked, nullptr);
        {
            SCOPED_TRACE("the Standard Meridian time changed after the Run");
            const auto changed = drawn(menus, wall, ticked, [&](WholeProgram& p) {
                setTick(p, "ck_Etna", standard ? 0 : 1);
            });
            expectSame(changed, accepted);
            // That tick does change Data's tables when it is Run.
            std::vector<const char*> other = ticked;
            if (standard)
                other.pop_back();
            else
                other.push_back("ck_Etna");
            EXPECT_TRUE(differs(drawn(menus, wall, other, nullptr), accepted));
        }
        {
            SCOPED_TRACE("every other tick changed after the Run");
            const auto changed = drawn(menus, wall, ticked, [&](WholeProgram& p) {
                for (const char* t : ticks)
                    if (std::string(t) != "ck_Etna") setTick(p, t, 1 - p.window.chk(t).Value());
            });
            expectSame(changed, accepted);
        }
    }
}

// A tool's own boxes are read when it is pressed: P's hour angle and
// declination typed after the Run mark the point a Run with them would have
// let P mark.
TEST(AllOrNothing, AToolReadsItsOwnBoxesWhenPressed) {
    auto point = [](const char* typedBeforeRun, const char* typedAfterRun) {
        WholeProgram p;
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
        p.type({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"txtReclinZ", "30"}, {"txtDelta", "10"}});
        p.window.txt("txtAO").setText(typedBeforeRun);
        p.window.cmd("cmdRun").click();
        p.window.txt("txtAO").setText(typedAfterRun);
        p.zire->Clear();
        p.window.chk("ckFunction").setValue(0);
        p.window.opt("Option_P").click();
        EXPECT_TRUE(p.host.messages.empty());
        return records(*p.zire);
    };
    const auto moved = point("0", "30");
    EXPECT_TRUE(sameRecords(moved, point("30", "30")));
    EXPECT_FALSE(sameRecords(moved, point("0", "0")));
}

// The cases as a user meets them: a point marked after a refused Run lands
// where it lands after the accepted one, and Data describes the accepted dial,
// not the refused one nor the boxes typed since.
TEST(AllOrNothing, APointAfterARefusedRunLandsOnTheAcceptedPlane) {
    struct Row {
        const char* label;
        std::initializer_list<std::pair<const char*, const char*>> refused; // typed with the gnomon 0
    };
    const Row rows[] = {{"declination 51.9", {{"txtDecl", "51.9"}}},
                        {"latitude 50", {{"txtLAT", "50"}}},
                        {"tilt 60", {{"txtReclinZ", "60"}}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        WholeProgram p;
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
        p.type({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"txtReclinZ", "30"}});
        p.window.cmd("cmdRun").click();
        auto point = [&] {
            p.zire->Clear();
            p.window.chk("ckFunction").setValue(0);
            p.window.opt("Option_P").click();
            return records(*p.zire);
        };
        auto data = [&] {
            p.zire->Clear();
            p.window.cmd("cmdData").click();
            return records(*p.zire);
        };
        const auto acceptedPoint = point(), acceptedData = data();
        p.type(r.refused);
        p.type({{"TxtStilo", "0"}});
        p.window.cmd("cmdRun").click();
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0].rfind("Perpendicular style: 0 is refused;", 0), 0u) << p.host.messages[0];
        p.type({{"TxtStilo", "0.1"}});
        const auto refusedPoint = point();
        EXPECT_TRUE(sameRecords(refusedPoint, acceptedPoint));
        const auto refusedData = data();
        EXPECT_TRUE(sameRecords(refusedData, acceptedData));
        EXPECT_EQ(p.host.messages.size(), 1u);
        // The star's centre (19.52, 17.52) mm, as the point's text gives it in metres.
        bool found = false;
        for (const std::string& rec : refusedPoint)
            if (rec.find(" x, y ") != std::string::npos) {
                found = true;
                EXPECT_NE(rec.find(" x, y 0.01952"), std::string::npos) << rec;
                EXPECT_NE(rec.find(" 0.01751"), std::string::npos) << rec;
            }
        EXPECT_TRUE(found);
        // Data prints the D 20 dial at latitude 40.
        // A line of the report (padded with blanks).
        auto printed = [&](const std::string& text) {
            for (const std::string& rec : refusedData)
                if (rec.find(" " + text + " ") != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(printed("Latitude 40\u00B0"));
        EXPECT_TRUE(printed("Declination 20\u00B0"));
        EXPECT_FALSE(printed("Declination 51.9\u00B0"));
        EXPECT_FALSE(printed("Latitude 50\u00B0"));
        EXPECT_TRUE(printed("Latitude f0  -17.57845\u00B0"));
        // The boxes keep what the user typed, and the next Run takes it.
        EXPECT_EQ(p.window.txt(r.refused.begin()->first).Text(), r.refused.begin()->second);
        p.window.cmd("cmdRun").click();
        EXPECT_EQ(p.host.messages.size(), 1u);
        EXPECT_FALSE(sameRecords(point(), acceptedPoint));
    }
}

// A vertical dial 45/20, then a Run refused as southern (latitude -45.4, D
// 51.9): Data prints the 45/20 dial, its style elevation and its sun's window.
TEST(AllOrNothing, DataAfterARefusedSouthernRunPrintsTheAcceptedDial) {
    WholeProgram p;
    p.window.mnu("mnuVertSph").click();
    p.type({{"txtLAT", "45"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}});
    p.window.cmd("cmdRun").click();
    ASSERT_TRUE(p.host.messages.empty());
    p.zire->Clear();
    p.window.cmd("cmdData").click();
    const auto accepted = records(*p.zire);
    p.type({{"txtLAT", "-45.4"}, {"txtDecl", "51.9"}});
    p.window.cmd("cmdRun").click();
    ASSERT_EQ(p.host.messages.size(), 1u);
    p.zire->Clear();
    p.window.cmd("cmdData").click();
    const auto data = records(*p.zire);
    EXPECT_TRUE(sameRecords(data, accepted));
    EXPECT_EQ(p.host.messages.size(), 1u);
    // The style's elevation of a vertical wall: sin e = cos(lat) cos(D).
    const double e = std::asin(std::cos(45 * M_PI / 180) * std::cos(20 * M_PI / 180)) * 180 / M_PI;
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", e);
    bool found = false;
    for (const std::string& r : data)
        if (r.find("Style elevation") != std::string::npos) {
            found = true;
            EXPECT_NE(r.find(expected), std::string::npos) << r << " against " << expected;
        }
    EXPECT_TRUE(found);
}

// An engine writes panel boxes on the way (a horizontal plane's declination
// "0", a flat mirror's declination "0"); a check that refuses after them, or
// anything else that ends the Run, leaves the boxes as the user typed them.
// The southern flat dial's refusal still ticks F for the next Run.
TEST(AllOrNothing, ARunEndedAfterTheEngineWroteABoxLeavesTheTypedText) {
    struct Row {
        const char* label;
        std::vector<const char*> menus;
        Boxes panel;
        bool fromHorizontal;
        std::function<void()> AppLinks::*engine;
        Boxes written; // what an accepted Run leaves in the boxes
    };
    const Row rows[] = {
        {"flat dial, Z 90", {"O_PIANI", "mnuUni"},
         with({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
               {"txtReclinZ", "90"}}, kFrame1),
         false, &AppLinks::DrawInclinedDial, {{"txtDecl", "0"}}},
        {"flat dial, H 0", {"O_PIANI", "mnuUni"},
         with({{"txtLAT", "40"}, {"txtDecl", "-35"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
               {"txtReclinZ", "0"}}, kFrame1),
         true, &AppLinks::DrawInclinedDial, {{"txtDecl", "0"}}},
        {"reflection dial, Z 90, flat mirror", {"mnuMirror"},
         {{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
          {"txtmirror_dec", "10"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"},
          {"y2txt", "-6"}, {"txtReclinZ", "90"}},
         false, &AppLinks::DrawMirrorDial, {{"txtDecl", "0"}, {"txtmirror_dec", "0"}}},
    };
    for (const Row& r : rows)
        for (int ending = 0; ending < 4; ++ending) {
            SCOPED_TRACE(::testing::Message() << r.label << ", ending " << ending);
            WholeProgram p;
            for (const char* m : r.menus) p.window.mnu(m).click();
            type(p, r.panel);
            p.window.opt(r.fromHorizontal ? "OptHorizontal" : "OptZenital").click();
            // A first accepted Run on another wall, whose dial the screen keeps.
            p.window.txt("txtDecl").setText("5");
            p.window.cmd("cmdRun").click();
            type(p, r.panel);
            const std::vector<double> kept = runValues();
            const std::vector<std::string> shown = records(*p.zire);
            // The real engine, then the end: a late refusal with its message,
            // a failure or exhausted memory, or none (accepted).
            std::function<void()>& engine = links().*r.engine;
            engine = [real = engine, ending] {
                real();
                if (ending == 0) {
                    host().message("refused late");
                    refuseInput();
                }
                if (ending == 1) fail(FailKind::Overflow, "overflow");
                if (ending == 2) throw std::bad_alloc();
            };
            p.window.cmd("cmdRun").click();
            if (ending == 3) {
                for (const auto& [box, text] : r.written) EXPECT_EQ(p.window.txt(box).Text(), text) << box;
                continue;
            }
            for (const auto& [box, text] : r.panel) EXPECT_EQ(p.window.txt(box).Text(), text) << box;
            EXPECT_EQ(runValues(), kept);
            EXPECT_TRUE(sameRecords(records(*p.zire), shown));
        }

    // The southern flat dial: refused, F ticked for the next Run, the boxes as typed.
    WholeProgram p;
    p.window.mnu("O_PIANI").click();
    p.window.mnu("mnuUni").click();
    const Boxes south = with({{"txtLAT", "-40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"},
                              {"TxtFuso", "0"}, {"txtReclinZ", "90"}}, kFrame1);
    type(p, south);
    p.window.chk("ckFunction").setValue(0);
    p.window.cmd("cmdRun").click();
    EXPECT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.window.chk("ckFunction").Value(), 1);
    for (const auto& [box, text] : south) EXPECT_EQ(p.window.txt(box).Text(), text) << box;
}

// Load.. leaves the title line to the Plot that follows: a refused Plot keeps
// the title of the drawing the screen shows. The map reads its own filter as
// it stands; the gnomon typed since is the next Run's.
TEST(AllOrNothing, ARefusedPlotAfterLoadKeepsTheTitle) {
    ScratchDir dir("tolv-refused");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    WholeProgram p;
    p.window.mnu("O_PIANI").click();
    p.window.mnu("mnuUni").click();
    p.type({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
            {"txtReclinZ", "30"}});
    p.window.cmd("cmdRun").click();
    p.zire->Messaggio("the accepted dial");
    const std::string title = p.zire->message();
    const auto shown = records(*p.zire);
    p.window.cmd("cmdStati").click();
    const std::string filter = p.window.txt("Filtertxt").Text();
    p.type({{"Filtertxt", "abc"}, {"TxtStilo", "0"}});
    p.window.cmd("cmdPlot").click();
    ASSERT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.host.messages[0].rfind("Filter: abc is refused;", 0), 0u) << p.host.messages[0];
    EXPECT_EQ(p.zire->message(), title);
    EXPECT_TRUE(sameRecords(records(*p.zire), shown));
    // Accepted, the Plot names its drawing, on the dial of the gnomon 0.1.
    p.window.txt("Filtertxt").setText(filter);
    p.window.cmd("cmdPlot").click();
    EXPECT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.zire->message(), "Map");
}

// A tool (or Data) that ends after it drew or wrote, refused, failed or out
// of memory, leaves the drawing, the dial's state, the title and every box as
// they were: Mirror Star's spot boxes and time, the point's text, the map.
TEST(AllOrNothing, AToolEndedAfterItDrewLeavesEverythingAsBefore) {
    ScratchDir dir("tolv-refused");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    using Plain = std::function<void()> AppLinks::*;
    using WithNumber = std::function<void(double)> AppLinks::*;
    struct Row {
        Tool tool;
        bool mirror;
        Plain plain;
        WithNumber withNumber;
    };
    const Row rows[] = {
        {Tool::MapPlot, false, nullptr, &AppLinks::DrawWorldMapPlane},
        {Tool::PlacesF, false, nullptr, &AppLinks::MarkCitiesPlane},
        {Tool::PointNoF, false, &AppLinks::MarkOptionalPosition, nullptr},
        {Tool::Data, false, &AppLinks::cmdData_Click, nullptr},
        {Tool::Frame, false, &AppLinks::DrawFrame, nullptr},
        {Tool::MapPlot, true, nullptr, &AppLinks::DrawWorldMapMirror},
        {Tool::Base, true, nullptr, &AppLinks::MarkCitiesMirror},
        {Tool::MirrorStar, true, &AppLinks::MirrorStarTool, nullptr},
        {Tool::Azimuth, true, &AppLinks::DrawMirrorAzimuthLine, nullptr},
        {Tool::Data, true, &AppLinks::cmdData_Click, nullptr},
    };
    const Boxes planePanel = with({{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"},
                                   {"TxtFuso", "0"}, {"txtReclinZ", "30"}, {"txtAO", "30"}, {"txtDelta", "10"}},
                                  kFrame1);
    const Boxes mirrorPanel = {{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"},
                               {"TxtFuso", "0"}, {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"},
                               {"x2txt", "6"}, {"y1txt", "6"}, {"y2txt", "-6"}, {"txtReclinZ", "30"},
                               {"TextAzimut", "120"}, {"txt_R2", "-180"}, {"TxtRayon", "180"}, {"txtV1", ""}};
    for (const Row& r : rows)
        for (int ending = 0; ending < 3; ++ending) {
            SCOPED_TRACE(::testing::Message() << name(r.tool) << (r.mirror ? " (reflection)" : "") << ", ending "
                                              << ending);
            WholeProgram p;
            if (r.mirror) {
                p.window.mnu("mnuMirror").click();
            } else {
                p.window.mnu("O_PIANI").click();
                p.window.mnu("mnuUni").click();
            }
            type(p, r.mirror ? mirrorPanel : planePanel);
            p.window.cmd("cmdRun").click();
            p.window.cmd("cmdStati").click();
            ASSERT_TRUE(p.host.messages.empty()) << p.host.messages[0];
            p.zire->Messaggio("the accepted dial");
            const std::vector<double> kept = runValues();
            const std::vector<std::string> shown = records(*p.zire);
            std::vector<std::pair<std::string, std::string>> texts;
            for (const auto& c : p.window.controls())
                if (c->kind() == ControlKind::TextBox)
                    texts.emplace_back(c->name(), static_cast<TextBox&>(*c).Text());
            // The real tool, then its end.
            auto end = [ending] {
                if (ending == 0) {
                    host().message("refused late");
                    refuseInput();
                }
                if (ending == 1) fail(FailKind::Overflow, "overflow");
                throw std::bad_alloc();
            };
            size_t drewBefore = 0;
            AppLinks& l = links();
            if (r.plain) {
                l.*r.plain = [real = l.*r.plain, end, &p, &drewBefore] {
                    real();
                    drewBefore = records(*p.zire).size();
                    end();
                };
            } else {
                l.*r.withNumber = [real = l.*r.withNumber, end, &p, &drewBefore](double v) {
                    real(v);
                    drewBefore = records(*p.zire).size();
                    end();
                };
            }
            use(p, r.tool);
            EXPECT_GT(drewBefore, shown.size()) << "the tool drew before it ended";
            EXPECT_EQ(runValues(), kept);
            EXPECT_TRUE(sameRecords(records(*p.zire), shown));
            EXPECT_EQ(p.zire->message(), "the accepted dial");
            for (const auto& [box, text] : texts) EXPECT_EQ(p.window.txt(box).Text(), text) << box;
        }
}

// The read of a box by its rule refuses it by name even where the caller did
// not check the box first: "Load.." before any Run, the Az line called on
// its own.
TEST(AllOrNothing, AStrictReadRefusesABoxNoCallerChecked) {
    ScratchDir dir("tolv-refused");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    {
        WholeProgram p;
        p.type({{"txtLON", "12,5"}});
        p.window.cmd("cmdStati").click();
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0].rfind("Long W +, E -: 12,5 is refused;", 0), 0u) << p.host.messages[0];
        EXPECT_EQ(dial().gMapPointCount, 0);
        EXPECT_FALSE(p.window.cmd("cmdPlot").Enabled);
    }
    {
        WholeProgram p;
        p.window.mnu("mnuMirror").click();
        type(p, {{"txtLAT", "45"}, {"TxtStilo", "2"}, {"TextAzimut", "1e999"}});
        EXPECT_THROW(links().DrawMirrorAzimuthLine(), InputRefused);
        ASSERT_EQ(p.host.messages.size(), 1u);
        EXPECT_EQ(p.host.messages[0].rfind("Az: 1e999 is refused;", 0), 0u) << p.host.messages[0];
        EXPECT_TRUE(p.zire->DrawKinds().empty());
    }
}

// The utility board writes the sun's declination of its date into the panel
// (for P and the next Run); the diagram's Data goes on describing the drawing
// on screen, made with the declination of its Run.
TEST(AllOrNothing, TheBoardsSunDeclinationWaitsForTheNextRun) {
    WholeProgram p;
    p.window.mnu("mnuDia").click();
    p.type({{"txtLAT", "45"}, {"txtDecl", "20"}, {"txtReclinZ", "30"}, {"TxtRadius", "0.1"},
            {"txtLineofdeclination", "10"}});
    p.window.chk("ckFunction").setValue(1);
    p.window.cmd("cmdRun").click();
    ASSERT_TRUE(p.host.messages.empty());
    auto data = [&] {
        p.zire->Clear();
        p.window.cmd("cmdData").click();
        return records(*p.zire);
    };
    const auto accepted = data();
    p.boardCalculate();
    const std::string written = p.window.txt("txtLineofdeclination").Text();
    ASSERT_NE(written, "10");
    EXPECT_TRUE(sameRecords(data(), accepted));
    EXPECT_TRUE(p.host.messages.empty());
    // The next Run takes the board's value.
    p.window.cmd("cmdRun").click();
    EXPECT_FALSE(sameRecords(data(), accepted));
}

// A declination is one angle for every dial: typed D and D +- 360 draw the
// same records, the style's side and the cylinder's lit sector included.
TEST(AllOrNothing, ADeclinationAndItsTurnsDrawTheSameDial) {
    struct Row {
        const char* label;
        std::vector<const char*> menus;
        Boxes panel;
        std::vector<const char*> ticks;
    };
    const Boxes frame = {{"x1txt", "-0.5"}, {"x2txt", "0.5"}, {"y1txt", "0.5"}, {"y2txt", "-0.5"}};
    const Row rows[] = {
        {"vertical", {"mnuVertSph"}, with({{"txtLAT", "45"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}}, frame),
         {"chkOreAstronomiche", "ck_Triangolo", "CkConic", "ck_Sustilare"}},
        {"flat", {"O_PIANI", "mnuUni"},
         with({{"txtLAT", "45"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtReclinZ", "30"}}, frame),
         {"chkOreAstronomiche"}},
        {"stereographic", {"mnuDia"}, {{"txtLAT", "45"}, {"txtReclinZ", "30"}}, {}},
        {"reflection", {"mnuMirror"},
         {{"txtLAT", "45.7438"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtmirror_dec", "0"},
          {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"}, {"y2txt", "-6"}, {"txtReclinZ", "30"}},
         {"chkOreAstronomiche"}},
        {"convex cylinder", {"mnuCCs"}, {{"txtLAT", "10"}, {"TxtRadius", "0.5"}, {"TxtStilo", "0.2"}, {"txtLON", "0"}, {"TxtFuso", "0"}},
         {"chkOreAstronomiche"}},
    };
    const double declinations[] = {30, 90, -90, 180, -160, 0};
    for (const Row& r : rows)
        for (double D : declinations) {
            auto draw = [&](double typed) {
                WholeProgram p;
                for (const char* m : r.menus) p.window.mnu(m).click();
                type(p, r.panel);
                for (const char* t : r.ticks)
                    if (p.window.has(t)) p.window.chk(t).setValue(1);
                if (std::string(r.label) == "convex cylinder") p.window.opt("OptConvex").click();
                p.window.txt("txtDecl").setText(NumToText(typed));
                p.window.cmd("cmdRun").click();
                EXPECT_TRUE(p.host.messages.empty()) << r.label << " D " << typed;
                return records(*p.zire);
            };
            SCOPED_TRACE(::testing::Message() << r.label << ", D " << D);
            const auto once = draw(D);
            EXPECT_GT(once.size(), 20u);
            EXPECT_TRUE(sameRecords(draw(D + 360), once)) << "D + 360";
            EXPECT_TRUE(sameRecords(draw(D - 360), once)) << "D - 360";
        }
}

} // namespace
