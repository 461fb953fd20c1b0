// One dial for every way of typing its plane: entries that name the same plane
// (a reclination beyond a half turn, the flat dial's downward -90, a tilt from
// the horizontal) draw the same records in Run, in the report and in the map
// and place tools, whether or not Data was pressed before the tool.
#include "app/AppLinks.h"
#include "app/MainWindow.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "geo/Geo.h"
#include "plot/Plot.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The whole program with its real engines, report and tools, in a folder of
// its own that holds the shipped world map.
struct WholeProgram {
    MDIForm1 window;
    ScriptedHost host;
    std::unique_ptr<daZire> zire = std::make_unique<daZire>();

    WholeProgram() {
        dial() = DialState();
        gOptions() = clsOptions();
        resetLinks();
        setMainForm(&window);
        setHost(&host);
        setPlotFactory([this]() -> daZire& { return *zire; });
        zire->QuadranteL(15);
        zire->QuadranteH(15);
        zire->ShiftX(7.5);
        zire->ShiftY(7.5);
        window.Visible = true;
        geo::gMapPoints() = {};
        dial().gMapPointCount = 0;
    }
    ~WholeProgram() {
        resetLinks();
        setPlotFactory(nullptr);
        setHost(nullptr);
        setMainForm(nullptr);
    }
    void type(std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (auto& [n, v] : boxes) window.txt(n).setText(v);
    }
};

// Every record of the display list, numbers in their exact hexadecimal form.
std::vector<std::string> records(const daZire& z) {
    std::vector<std::string> out{z.DrawKinds()};
    char b[512];
    for (const PointRecord& r : z.PointRecords()) {
        std::snprintf(b, sizeof b, "P %a %a %d ", r.X1, r.Y1, int(r.Color));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const LineRecord& r : z.LineRecords()) {
        std::snprintf(b, sizeof b, "L %a %a %a %a %d %d ", r.X1, r.Y1, r.X2, r.Y2, int(r.Color), int(r.DrawWidth));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const ShapeRecord& r : z.ShapeRecords()) {
        std::snprintf(b, sizeof b, "S %c %a %a %a %a %d %d %a %a %d %d ", r.Kind, r.X1, r.Y1, r.X2, r.Y2,
                      int(r.Color), int(r.FillColor), r.Extra1.number, r.Extra2.number, int(r.Extra1.boolean),
                      int(r.Extra2.boolean));
        out.push_back(b + z.layerName(r.layer));
    }
    for (const TextRecord& r : z.TextRecords()) {
        std::snprintf(b, sizeof b, "T %a %a ", r.X1, r.Y1);
        out.push_back(b + r.Text);
    }
    return out;
}

// Equal record lists, or where the first difference lies.
::testing::AssertionResult sameRecords(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Long records (the kinds list) are shown from their first difference on.
    auto from = [](const std::string& s, size_t at) { return s.substr(at, 160); };
    for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        if (a[k] == b[k]) continue;
        size_t at = 0;
        while (at < a[k].size() && at < b[k].size() && a[k][at] == b[k][at]) ++at;
        at = at < 40 ? 0 : at - 40;
        return ::testing::AssertionFailure() << "record " << k << " from character " << at << ": " << from(a[k], at)
                                             << " | " << from(b[k], at);
    }
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " records against " << b.size();
    return ::testing::AssertionSuccess();
}

enum class Tool { None, MapPlot, PlacesF, PointNoF };
const char* name(Tool t) {
    return t == Tool::MapPlot ? "map Plot" : t == Tool::PlacesF ? "P with F" : t == Tool::PointNoF ? "P without F" : "Run";
}

struct Entry {
    const char* tilt;
    bool fromHorizontal; // the "H" option, else "Z"
};

struct Drawn {
    std::vector<std::string> run, data, tool;
    size_t runLines = 0, toolRecords = 0;
};

// The flat dial of the panel below drawn from one entry of its plane: Run,
// then Data when asked, then the tool on a cleared plot.
Drawn draw(const char* lat, const Entry& e, Tool tool, bool dataFirst) {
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
    switch (tool) {
    case Tool::None:
        break;
    case Tool::MapPlot:
        p.window.cmd("cmdStati").click();
        p.window.cmd("cmdPlot").click();
        break;
    case Tool::PlacesF:
    case Tool::PointNoF:
        p.window.chk("ckFunction").setValue(tool == Tool::PlacesF ? 1 : 0);
        p.window.opt("Option_P").click();
        break;
    }
    d.tool = records(*p.zire);
    d.toolRecords = p.zire->DrawKinds().size();
    return d;
}

TEST(PlaneEntries, EquivalentEntriesDrawTheSameRecordsWithEveryTool) {
    ScratchDir dir("tolv-entries");
    std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / geo::kMapFile,
                               dir / geo::kMapFile);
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

// The reflection dial takes the reduced plane too, and keeps -90 as what it
// is there: a ceiling, not the floor of 90.
TEST(PlaneEntries, TheReflectionDialReducesAndKeepsItsCeiling) {
    ScratchDir dir("tolv-entries");
    std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / geo::kMapFile,
                               dir / geo::kMapFile);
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


// A tilt left in the box by a flat dial is hidden on the vertical dial, which
// stands upright: Run, Data and the map and place tools draw as with 0.
TEST(PlaneEntries, AVerticalDialIgnoresTheTiltAFlatDialLeft) {
    ScratchDir dir("tolv-entries");
    std::filesystem::copy_file(std::filesystem::path(TOLV_SOURCE_DIR) / "data" / geo::kMapFile,
                               dir / geo::kMapFile);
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
        if (tool == Tool::MapPlot) {
            p.window.cmd("cmdStati").click();
            p.window.cmd("cmdPlot").click();
        } else {
            p.window.chk("ckFunction").setValue(1);
            p.window.opt("Option_P").click();
        }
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
}

} // namespace
