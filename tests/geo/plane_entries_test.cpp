// One dial for every way of typing its plane: entries that name the same plane
// (a reclination beyond a half turn, the flat dial's downward -90, a tilt from
// the horizontal) draw the same records in Run, in the report and in the map
// and place tools, whether or not Data was pressed before the tool.
#include "WholeProgram.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Entry {
    const char* tilt;
    bool fromHorizontal; // the "H" option, else "Z"
};

struct Drawn {
    std::vector<std::string> run, data, tool;
    size_t runLines = 0, toolRecords = 0;
};

// The flat dial of the panel below drawn from one entry of its plane: Run,
// then Data when asked, then the utility board's Calculate when asked, then
// the tool on a cleared plot.
Drawn draw(const char* lat, const Entry& e, Tool tool, bool dataFirst, bool board = false) {
    WholeProgram p;
    p.window.mnu("O_PIANI").click();
    p.window.mnu("mnuUni").click();
    p.type({{"txtLAT", lat}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
            {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"txtReclinZ", e.tilt}});
    for (const char* box : {"chkOreAstronomiche", "ckAz", "CkQibla", "ckAlt", "ckAsr"})
        p.window.chk(box).setValue(1);
    p.window.opt(e.fromHorizontal ? "OptHorizontal" : "OptZenital").click();
    p.window.cmd("cmdRun").click();
    EXPECT_EQ(p.window.txt("txtReclinZ").Text(), e.tilt); // the box keeps the text as typed
    Drawn d;
    d.run = records(*p.zire);
    d.runLines = p.zire->LineRecords().size();
    p.zire->Clear();
    if (dataFirst) {
        p.window.cmd("cmdData").click();
        d.data = records(*p.zire);
        p.zire->Clear();
    }
    if (board) p.boardCalculate();
    use(p, tool);
    d.tool = records(*p.zire);
    d.toolRecords = p.zire->DrawKinds().size();
    return d;
}

TEST(PlaneEntries, EquivalentEntriesDrawTheSameRecordsWithEveryTool) {
    ScratchDir dir("tolv-entries");
    dir.copyShipped(geo::kMapFile);
    dir.enter(); // "Load.." reads the map from the current folder
    struct Row {
        const char* lat;
        Entry a, b;
        bool drawsRun; // false: Run refuses the latitude, the tools draw all the same
    };
    const Row rows[] = {
        {"45", {"-90", false}, {"90", false}, true},   // the flat dial's downward -90: the upward plate
        {"45", {"300", false}, {"-60", false}, true},  // beyond a half turn
        {"45", {"-300", false}, {"60", false}, true},
        {"45", {"270", false}, {"90", false}, true},   // -90, then the upward plate
        {"45", {"450", false}, {"90", false}, true},
        {"45", {"-210", true}, {"150", true}, true},   // a tilt from the horizontal below -180
        {"45", {"180", true}, {"0", true}, true},      // the downward plate typed from the horizontal
        {"-45", {"90", false}, {"-90", false}, false}, // southern: the upward plate in the hemisphere's sense
    };
    for (const Row& r : rows) {
        for (Tool tool : {Tool::None, Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}) {
            std::vector<std::string> withoutData;
            for (bool dataFirst : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "lat " << r.lat << ": " << (r.a.fromHorizontal ? "H " : "Z ")
                                                  << r.a.tilt << " against " << (r.b.fromHorizontal ? "H " : "Z ")
                                                  << r.b.tilt << ", " << name(tool)
                                                  << (dataFirst ? " after Data" : ""));
                const Drawn a = draw(r.lat, r.a, tool, dataFirst), b = draw(r.lat, r.b, tool, dataFirst);
                EXPECT_TRUE(sameRecords(a.run, b.run));
                EXPECT_TRUE(sameRecords(a.data, b.data));
                EXPECT_TRUE(sameRecords(a.tool, b.tool));
                if (r.drawsRun)
                    EXPECT_GT(b.runLines, 1000u);
                else
                    EXPECT_TRUE(b.run.size() == 1 && b.run[0].empty());
                if (tool != Tool::None) {
                    EXPECT_GT(b.toolRecords, 0u);
                }
                // The tool draws the same whether or not Data was pressed first.
                if (!dataFirst)
                    withoutData = a.tool;
                else
                    EXPECT_TRUE(sameRecords(a.tool, withoutData));
            }
        }
    }
}

// The utility board's Calculate between Run and a tool leaves the plane the
// tool draws on as Run left it: the board reads the tilt for its own report.
TEST(PlaneEntries, BoardCalculateBetweenRunAndToolMovesNoPlane) {
    ScratchDir dir("tolv-entries");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    struct Row {
        const char* lat;
        Entry a, b;
    };
    const Row rows[] = {
        {"45", {"180", true}, {"0", true}},      // the downward plate typed from the horizontal
        {"45", {"-90", false}, {"90", false}},   // the flat dial's downward -90
        {"45", {"300", false}, {"-60", false}},  // beyond a half turn
    };
    for (const Row& r : rows)
        for (Tool tool : {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF}) {
            SCOPED_TRACE(::testing::Message() << "lat " << r.lat << ": " << (r.a.fromHorizontal ? "H " : "Z ")
                                              << r.a.tilt << ", board Calculate, " << name(tool));
            const Drawn a = draw(r.lat, r.a, tool, false, true), b = draw(r.lat, r.b, tool, false, true);
            EXPECT_TRUE(sameRecords(a.tool, b.tool));
            EXPECT_GT(a.toolRecords, 0u);
            // The board hands the sun's hour angle and declination to the panel,
            // which the optional point reads; the map and the places read no box
            // the board writes, and draw as without it.
            if (tool != Tool::PointNoF) {
                EXPECT_TRUE(sameRecords(a.tool, draw(r.lat, r.a, tool, false).tool));
            }
        }

    // Every dial type and every tool, and Data: a Calculate on another
    // latitude, wall, gnomon and tilt (the panel put back after it) leaves
    // what the tool draws and what Data writes as without the board.
    using Boxes = std::initializer_list<std::pair<const char*, const char*>>;
    struct DialRow {
        const char* label;
        std::vector<const char*> menus;
        Boxes panel;
        std::vector<Tool> tools;
    };
    const std::vector<Tool> planeTools = {Tool::MapPlot, Tool::PlacesF, Tool::PointNoF, Tool::Data, Tool::Frame};
    const DialRow dials[] = {
        {"flat dial", {"O_PIANI", "mnuUni"},
         {{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtAO", "30"},
          {"txtDelta", "10"}, {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"txtReclinZ", "30"}},
         planeTools},
        {"vertical dial", {"mnuVertSph"},
         {{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtAO", "30"},
          {"txtDelta", "10"}, {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}},
         planeTools},
        {"reflection dial", {"mnuMirror"},
         {{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
          {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"},
          {"y2txt", "-6"}, {"txtReclinZ", "30"}, {"TextAzimut", "120"}, {"txt_R2", "-180"}, {"TxtRayon", "180"},
          {"txtAO", "30"}, {"txtDelta", "10"}},
         {Tool::MapPlot, Tool::Base, Tool::MirrorStar, Tool::Azimuth, Tool::Data, Tool::Frame}},
        {"cylinder", {"mnuCCs"},
         {{"txtLAT", "10"}, {"txtDecl", "20"}, {"TxtRadius", "0.5"}, {"TxtStilo", "0.2"}, {"txtLON", "0"},
          {"TxtFuso", "0"}},
         {Tool::MapPlot, Tool::Data}},
        {"stereographic diagram", {"mnuDia"},
         {{"txtLAT", "40"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
          {"txtReclinZ", "30"}},
         {Tool::MapPlot, Tool::Data}},
    };
    for (const DialRow& d : dials)
        for (Tool tool : d.tools) {
            SCOPED_TRACE(::testing::Message() << d.label << ", board Calculate, " << name(tool));
            auto drawn = [&](bool board) {
                WholeProgram p;
                for (const char* m : d.menus) p.window.mnu(m).click();
                p.type(d.panel);
                p.window.cmd("cmdRun").click();
                EXPECT_TRUE(p.host.messages.empty());
                if (board)
                    p.boardCalculateElsewhere(
                        {{"txtLAT", "-52"}, {"txtDecl", "-135"}, {"TxtStilo", "0.7"}, {"txtReclinZ", "75"}}, "63");
                p.zire->Clear();
                use(p, tool);
                EXPECT_GT(p.zire->DrawKinds().size() + p.zire->TextRecords().size(), 0u);
                return records(*p.zire);
            };
            EXPECT_TRUE(sameRecords(drawn(true), drawn(false)));
        }
}

// The reflection dial takes the reduced plane too, and keeps -90 as what it
// is there: a ceiling, not the floor of 90.
TEST(PlaneEntries, TheReflectionDialReducesAndKeepsItsCeiling) {
    ScratchDir dir("tolv-entries");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    auto draw = [](const char* tilt, bool map) {
        WholeProgram p;
        p.window.mnu("mnuMirror").click();
        p.type({{"txtLAT", "45.7438"}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"},
                {"y2txt", "-6"}, {"txtReclinZ", tilt}});
        p.window.chk("chkOreAstronomiche").setValue(1);
        p.window.chk("Ck_DayLightCurves").setValue(1);
        p.window.cmd("cmdRun").click();
        if (map) {
            p.zire->Clear();
            p.window.cmd("cmdStati").click();
            p.window.cmd("cmdPlot").click();
        }
        EXPECT_GT(p.zire->LineRecords().size(), 100u) << tilt << (map ? " map" : "");
        return records(*p.zire);
    };
    for (bool map : {false, true}) {
        SCOPED_TRACE(map ? "map Plot" : "Run");
        const auto ceiling = draw("-90", map), floor = draw("90", map);
        EXPECT_TRUE(sameRecords(draw("270", map), ceiling));
        EXPECT_TRUE(sameRecords(draw("-270", map), floor));
        EXPECT_TRUE(sameRecords(draw("-330", map), draw("30", map)));
        EXPECT_FALSE(sameRecords(ceiling, floor));
    }
}

// The utility board's Calculate between Run and the reflection dial's map or
// places leaves the plane as Run left it (reduced, in the hemisphere's sense).
TEST(PlaneEntries, TheReflectionDialsToolsIgnoreTheBoard) {
    ScratchDir dir("tolv-entries");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    enum class MirrorTool { Map, Base };
    auto draw = [](const char* lat, const char* tilt, bool fromHorizontal, MirrorTool tool, bool board) {
        WholeProgram p;
        p.window.mnu("mnuMirror").click();
        p.type({{"txtLAT", lat}, {"txtDecl", "-14.57"}, {"TxtStilo", "2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"txtmirror_dec", "0"}, {"Txtinc_mirror", "90"}, {"x1txt", "-6"}, {"x2txt", "6"}, {"y1txt", "6"},
                {"y2txt", "-6"}, {"txtReclinZ", tilt}, {"txt_R2", "-180"}, {"TxtRayon", "180"}});
        p.window.opt(fromHorizontal ? "OptHorizontal" : "OptZenital").click();
        p.window.cmd("cmdRun").click();
        if (board) p.boardCalculate();
        p.zire->Clear();
        if (tool == MirrorTool::Map) {
            p.window.cmd("cmdStati").click();
            p.window.cmd("cmdPlot").click();
        } else {
            p.window.chk("ckBase").setValue(1);
        }
        EXPECT_GT(p.zire->DrawKinds().size(), 20u) << lat << " " << tilt;
        return records(*p.zire);
    };
    struct Row {
        const char* lat;
        const char* tilt;
        bool fromHorizontal;
    };
    const Row rows[] = {{"45.7438", "450", false}, {"45.7438", "-90", false}, {"-45", "20", true}, {"-45", "200", false}};
    for (const Row& r : rows)
        for (MirrorTool tool : {MirrorTool::Map, MirrorTool::Base}) {
            SCOPED_TRACE(::testing::Message() << "lat " << r.lat << (r.fromHorizontal ? " H " : " Z ") << r.tilt
                                              << (tool == MirrorTool::Map ? ", map Plot" : ", Base"));
            EXPECT_TRUE(sameRecords(draw(r.lat, r.tilt, r.fromHorizontal, tool, true),
                                    draw(r.lat, r.tilt, r.fromHorizontal, tool, false)));
        }
}


// A tilt left in the box by a flat dial is hidden on the vertical dial, which
// stands upright: Run, Data and the map and place tools draw as with 0.
TEST(PlaneEntries, AVerticalDialIgnoresTheTiltAFlatDialLeft) {
    ScratchDir dir("tolv-entries");
    dir.copyShipped(geo::kMapFile);
    dir.enter();
    auto draw = [](const char* leftTilt, bool fromHorizontal, Tool tool, bool dataFirst) {
        WholeProgram p;
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
        p.type({{"txtReclinZ", leftTilt}});
        p.window.opt(fromHorizontal ? "OptHorizontal" : "OptZenital").click();
        p.window.mnu("mnuVertSph").click();
        p.type({{"txtLAT", "45"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}});
        p.window.chk("ckAlt").setValue(1);
        p.window.cmd("cmdRun").click();
        std::vector<std::string> all = records(*p.zire);
        if (dataFirst) p.window.cmd("cmdData").click();
        p.zire->Clear();
        use(p, tool);
        EXPECT_GT(p.zire->DrawKinds().size(), 0u);
        const auto tools = records(*p.zire);
        all.insert(all.end(), tools.begin(), tools.end());
        return all;
    };
    for (Tool tool : {Tool::MapPlot, Tool::PlacesF})
        for (bool dataFirst : {false, true}) {
            SCOPED_TRACE(::testing::Message() << name(tool) << (dataFirst ? " after Data" : ""));
            const auto upright = draw("0", false, tool, dataFirst);
            EXPECT_TRUE(sameRecords(draw("30", false, tool, dataFirst), upright));
            EXPECT_TRUE(sameRecords(draw("90", false, tool, dataFirst), upright));
            EXPECT_TRUE(sameRecords(draw("20", true, tool, dataFirst), upright));
        }

    // In the south: the vertical dial's Run is refused, so the tools draw on
    // the last accepted plane, here a reflection dial's upright wall at
    // latitude -45 with a tilt left in the box the vertical layout hides. Data
    // in between reads that plane in the hemisphere's sense and writes nothing
    // back: the map and the places come out as without it.
    auto south = [](const char* leftTilt, Tool tool, bool dataFirst) {
        WholeProgram p;
        p.window.mnu("mnuMirror").click();
        p.type({{"txtLAT", "-45"}, {"txtDecl", "20"}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"},
                {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"txtReclinZ", "0"}});
        p.window.cmd("cmdRun").click();
        p.window.mnu("mnuVertSph").click();
        p.type({{"txtReclinZ", leftTilt}});
        p.window.cmd("cmdRun").click();
        EXPECT_EQ(p.host.messages.size(), 1u); // the southern latitude, refused
        if (dataFirst) p.window.cmd("cmdData").click();
        p.zire->Clear();
        use(p, tool);
        EXPECT_GT(p.zire->DrawKinds().size(), 10u);
        return records(*p.zire);
    };
    for (Tool tool : {Tool::MapPlot, Tool::PlacesF}) {
        SCOPED_TRACE(::testing::Message() << "south, " << name(tool));
        const auto upright = south("0", tool, false);
        EXPECT_TRUE(sameRecords(south("0", tool, true), upright));
        EXPECT_TRUE(sameRecords(south("30", tool, true), upright));
    }
}

} // namespace
