// Runs of the reflection dial: every drawn point reflected back to its sun,
// anchors against the vertical dial, the driver's order and texts.
#include "mirror_support.h"
#include "support/ScratchDir.h"

#include "common/Colors.h"
#include "common/Failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

using namespace mt;

namespace {

constexpr double kTolDeg = 5.7e-5; // 1e-6 rad

struct Config {
    const char* what;
    double lat, D, r, L, d, i;
    double x1, x2, y1, y2;
    bool standardTime;
};

// Demo dial, a ceiling, a reclined plane with a tilted mirror (spots on both
// ray directions) and a due-south wall.
const Config kConfigs[] = {
    {"demo", 45.7438, -14.57, 0, 0.5, 0, 90, -1.5, 1.5, 2.5, -0.3, false},
    {"ceiling", 45.7438, -14.57, -90, 2, 0, 90, -6, 6, 6, -6, false},
    {"reclined, tilted mirror", 40, 20, 30, 0.5, -15, 50, -2, 2, 2, -2, true},
    {"south wall, tilted mirror", 45, 0, 0, 0.8, 25, 60, -3, 3, 3, -3, false},
};

// Whether the sun s0 of a drawn point, or its opposite, satisfies test(H, delta).
bool eitherSun(const Model& m, double x, double y, const std::function<bool(double, double)>& test) {
    for (const auto& p : m.suns(x, y))
        if (test(p.hourAngle, p.declination)) return true;
    return false;
}

TEST(MirrorRun, EveryDrawnPointReflectsBackToASunOfItsFamily) {
    for (const Config& c : kConfigs) {
        SCOPED_TRACE(c.what);
        MirrorRun t;
        Model m = t.model(c.lat, c.D, c.r, c.L, c.d, c.i, -7.6438, -1);
        // A floor or a ceiling has no declination: the Run writes "0" for it.
        if (std::fabs(c.r) == 90) m.D = 0;
        t.frame(c.x1, c.x2, c.y1, c.y2);
        t.set("TxtHour", 2);
        t.set("txtLineofdeclination", 15.5);
        t.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale"});
        if (c.standardTime) t.tick({"ck_Etna"});
        DrawMirrorDial();
        const double lambda = c.standardTime ? -7.6438 + 15 : 0;
        auto onDecl = [](double want) {
            return [want](double, double delta) { return std::fabs(std::fabs(delta) - want) < kTolDeg; };
        };
        struct Family {
            const char* layer;
            std::function<bool(double, double)> test;
        };
        const Family families[] = {
            {"oreastro",
             [&](double H, double delta) {
                 return offMultiple(H + lambda + 90, 7.5) < kTolDeg && std::fabs(delta) <= 23.445 + kTolDeg;
             }},
            {"eq", onDecl(0)},
            {"soltices", onDecl(23.445)},
            {"+-20.15\u00b0", onDecl(20.1552)},
            {"+-11.47\u00b0", onDecl(11.4746)},
            {"15.5", onDecl(15.5)},
        };
        for (const Family& f : families) {
            const auto segs = t.lines(f.layer);
            EXPECT_GT(segs.size(), 20u) << f.layer;
            int bad = 0;
            for (const Seg& s : segs) {
                // Only the newer end is tested against the frame.
                EXPECT_TRUE(c.x1 < s.x1 && s.x1 < c.x2 && c.y2 < s.y1 && s.y1 < c.y1);
                bad += !eitherSun(m, s.x1, s.y1, f.test) + !eitherSun(m, s.x2, s.y2, f.test);
            }
            EXPECT_EQ(bad, 0) << f.layer;
        }
    }
}

TEST(MirrorRun, HorizontalMirrorOnTheDefaultWallMirrorsTheVerticalDial) {
    MirrorRun t;
    t.model(45.7438, -14.57, 0, 0.2, 0, 90, -7.6438, -1);
    t.frame(-3, 3, 3, -3);
    t.tick({"chkOreAstronomiche", "ck_Equinoziale"});
    DrawMirrorDial();
    const auto eq = t.lines("eq");
    ASSERT_FALSE(eq.empty());
    for (const Seg& s : eq) {
        EXPECT_NEAR(s.y1, 0.245115 * s.x1 + 0.188607, 2e-6);
        EXPECT_NEAR(s.y2, 0.245115 * s.x2 + 0.188607, 2e-6);
    }
    // Every hour line runs through the mirrored centre of the vertical dial.
    const double cx = 0.051984, cy = -0.212082;
    int checked = 0;
    for (const Seg& s : t.lines("oreastro")) {
        const double len = std::hypot(s.x1 - s.x2, s.y1 - s.y2);
        if (len < 1e-3) continue;
        const double off = ((s.x1 - cx) * (s.y2 - cy) - (s.y1 - cy) * (s.x2 - cx)) / len;
        EXPECT_NEAR(off, 0, 1e-5);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST(MirrorRun, HourLineColoursAndTheStandardTimeShift) {
    MirrorRun t;
    const Model m = t.model(45, 0, 0, 1, 0, 90, 10, 0);
    t.frame(-20, 20, 20, -20);
    t.set("TxtHour", 1);
    t.tick({"chkOreAstronomiche"});
    DrawMirrorHourLines();
    std::map<int32_t, int> colours;
    for (const Seg& s : t.lines("oreastro")) ++colours[s.color];
    EXPECT_EQ(colours.size(), 3u);
    EXPECT_GT(colours[Colore(12)], 0);
    EXPECT_GT(colours[Colore(9)], 0);
    // With standard time and lambda 10 the noon line lies where H = -10 lies.
    t.zire = std::make_unique<daZire>();
    t.tick({"ck_Etna"});
    DrawMirrorHourLines();
    for (const Seg& s : t.lines("oreastro"))
        if (s.color == Colore(12)) {
            const auto suns = m.suns(s.x1, s.y1);
            EXPECT_TRUE(std::fabs(suns[0].hourAngle + 10) < kTolDeg || angleGap(suns[1].hourAngle, 170) < kTolDeg);
        }
    // A seventh of an hour never falls on 0 or 90.
    t.zire = std::make_unique<daZire>();
    t.set("TxtHour", 7);
    DrawMirrorHourLines();
    for (const Seg& s : t.lines("oreastro")) EXPECT_EQ(s.color, Colore(15));
}

// A subdivision of 0 or an empty box reads as whole hours; one that is no
// number is refused.
TEST(MirrorRun, SubdivisionsThatMakeNoSenseDrawNoHourLines) {
    size_t whole = 0;
    for (const char* hours : {"1", "0", ""}) {
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90);
        t.frame(-3, 3, 3, -3);
        t.txt("TxtHour").setText(hours);
        t.tick({"chkOreAstronomiche"});
        DrawMirrorDial();
        if (whole == 0) whole = t.lines("oreastro").size();
        EXPECT_GT(whole, 100u);
        EXPECT_EQ(t.lines("oreastro").size(), whole) << hours;
    }
    {
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90);
        t.txt("TxtHour").setText("abc");
        t.tick({"chkOreAstronomiche"});
        EXPECT_THROW(DrawMirrorDial(), InputRefused); // the refusal ends the Run
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], "Hour fraction: abc is refused; it must be a finite number.");
        EXPECT_TRUE(t.zire->DrawKinds().empty());
    }
    {
        // A negative count of parts would step the hours backwards and draw none.
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90);
        t.txt("TxtHour").setText("-2");
        t.tick({"chkOreAstronomiche"});
        EXPECT_THROW(DrawMirrorDial(), InputRefused);
        ASSERT_EQ(t.host.messages.size(), 1u);
        EXPECT_EQ(t.host.messages[0], "Hour fraction: -2 is refused; it must not be negative.");
        EXPECT_TRUE(t.zire->DrawKinds().empty());
    }
    for (const char* hours : {"1e9"}) {
        MirrorRun t;
        t.model(45, 0, 0, 1, 0, 90);
        t.frame(-3, 3, 3, -3);
        t.txt("TxtHour").setText(hours);
        // Empty hour boxes and a window that ends before it starts, at once.
        t.txt("TxtInizio").setText("");
        t.txt("TxtFine").setText("");
        t.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale"});
        DrawMirrorDial();
        EXPECT_TRUE(t.lines("oreastro").empty()) << hours;
        EXPECT_TRUE(t.lines("0").empty());
        EXPECT_FALSE(t.lines("soltices").empty());
        EXPECT_FALSE(t.lines("eq").empty());
        t.txt("TxtInizio").setText("15");
        t.txt("TxtFine").setText("9");
        t.tick({"ckArabi"});
        t.chk("Ck_DayLightCurves").setValue(0);
        const size_t before = t.zire->LineRecords().size();
        DrawMirrorHourNumerals();
        EXPECT_EQ(t.zire->LineRecords().size(), before);
    }
}

} // namespace

namespace {

// Layer -> entity type -> count, as a strict DXF reader sees the file.
std::map<std::string, std::map<std::string, int>> readBack(const std::string& file, int& audit) {
    const std::string cmd =
        std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/engines/dxf_entities.py '" + file + "' 2>&1";
    std::map<std::string, std::map<std::string, int>> out;
    audit = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        if (line.substr(0, tab) == "AUDIT")
            audit = std::stoi(line.substr(tab + 1));
        else
            ++out[line.substr(tab + 1)][line.substr(0, tab)];
    }
    pclose(p);
    return out;
}

TEST(MirrorDxf, DemoDialReadsBackWithItsFamiliesOnTheirLayers) {
    MirrorRun t;
    t.model(45.7438, -14.57, 0, 0.5, 0, 90, -7.6438, -1);
    t.frame(-1.5, 1.5, 2.5, -0.3);
    t.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale"});
    DrawMirrorDial();
    ScratchDir scratch("tolv-mirror-dxf");
    const std::string file = scratch.file("demo.dxf");
    ASSERT_EQ(t.zire->DXF_Generate(file), file);
    int audit = 0;
    auto layers = readBack(file, audit);
    EXPECT_EQ(audit, 0);
    for (const char* family : {"oreastro", "eq", "soltices", "+-20.15\u00b0", "+-11.47\u00b0", "23.445"}) {
        EXPECT_EQ(layers[family].size(), 1u) << family;
        EXPECT_EQ(size_t(layers[family]["LINE"]), t.lines(family).size()) << family;
    }
    EXPECT_EQ(layers["Line"]["LINE"], 10); // the marker's star
}

TEST(MirrorDxf, ConstructionAndToolsReadBackWithTheirEntities) {
    MirrorRun t;
    t.model(45, 20, 30, 0.5, -15, 50);
    t.frame(-2, 2, 2, -2);
    t.set("TxtHour", 1);
    t.tick({"ck_Orizzonte", "ck_Triangolo", "ck_Lemniscate", "CheckL", "ck_Sustilare", "ck_Italiche",
            "ck_babiloniche", "ckTemp"});
    DrawMirrorDial();
    t.set("TextAzimut", 30);
    DrawMirrorAzimuthLine();
    MirrorStarTool();
    ScratchDir scratch("tolv-mirror-dxf");
    const std::string file = scratch.file("construction.dxf");
    ASSERT_EQ(t.zire->DXF_Generate(file), file);
    int audit = 0;
    auto layers = readBack(file, audit);
    EXPECT_EQ(audit, 0);
    for (const char* family : {"Ita", "Bab", "Temp", "orasus", "Horizon", "lemniscata", "lemniscates", "limite",
                               "ortostilo", "10cm", "mirrorordinate", "azimut"})
        EXPECT_GT(layers[family]["LINE"], 0) << family;
    EXPECT_EQ(layers["Circle"]["ARC"], 1);    // the horizon's half disc
    EXPECT_GE(layers["Circle"]["CIRCLE"], 6); // pole and fold marks, the sun discs
    EXPECT_GT(layers["Point"]["POINT"], 100); // the dotted sides
}

} // namespace
