// Whatever a user types, Run draws what it can and the program goes on: no
// crash, no hang, and no non-finite number reaches the plot or a DXF file.
#include "AppFixture.h"

#include "app/Layouts.h"
#include "common/Loop.h"
#include "common/Records.h"
#include "engines/common/Frame.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/mirror/Mirror.h"
#include "engines/vertical/Vertical.h"
#include "forms/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {
// Every dial type whose engine is built: its menu item, the boxes of its own
// panel that take hostile text too, and the one-shot tool box a row ticks
// after the Run (none: the Run alone).
struct DialRow {
    const char* type;
    std::vector<const char*> boxes = {};
    const char* tool = nullptr;
};
const DialRow kDialTypes[] = {
    {"mnuVertSph"},
    {"mnuCCs"},
    {"mnuMirror", {"txtReclinZ", "txtmirror_dec", "Txtinc_mirror", "txtAO", "txtDelta", "TxtInizio", "TxtFine", "txtArabi"}},
    {"mnuMirror", {"txtmirror_dec", "Txtinc_mirror", "txtAO", "txtDelta", "txtV1"}, "ckMirror"},
    {"mnuMirror", {"txtmirror_dec", "Txtinc_mirror"}, "ckAz"},
};

// The real engines instead of the fixture's stand-ins, and the dial type chosen.
void useEngines(AppProgram& p, const char* type) {
    links().DrawVerticalDial = ::DrawVerticalDial;
    links().DrawCylindricalDial = ::DrawCylindricalDial;
    links().DrawMirrorDial = ::DrawMirrorDial;
    links().MirrorStarTool = ::MirrorStarTool;
    links().DrawMirrorAzimuthLine = ::DrawMirrorAzimuthLine;
    links().DrawFrame = ::DrawFrame;
    p.window.mnu(type).click();
    EXPECT_TRUE(p.window.mnu(type).Checked) << type;
}

TEST(Robustness, RunSurvivesHostileInputsAndKeepsTheDrawingFinite) {
    const std::vector<std::string> numbers = {"", "-", "abc", "0", "-0", "1", "-1", "90", "-90", "89.9999999", "180",
                                              "360", "1e-300", "1e300", "-1e300", "1e999", "45.7438", "-14.57", ".2"};
    const std::vector<std::string> definitions = {"5", "1", "0", "-3", "abc", "1e300"};
    const std::vector<std::string> hours = {"2", "0", "-1", "1e9", "4"};
    const char* boxes[] = {"txtLAT", "txtDecl", "txtLON", "TxtStilo", "TxtFuso", "x1txt", "x2txt", "y1txt", "y2txt",
                           "txtLineofdeclination", "txtNumbersize", "txtQlat", "txtQlon", "txtSid_h", "TextAzimut",
                           "TxtRadius"};
    std::mt19937 rng(20261212);
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    int drawn[std::size(kDialTypes)] = {}, refused[std::size(kDialTypes)] = {};
    for (int round = 0; round < 30 * int(std::size(kDialTypes)); ++round) {
        AppProgram p;
        const size_t type = size_t(round) % std::size(kDialTypes);
        const DialRow& row = kDialTypes[type];
        useEngines(p, row.type);
        for (const auto& c : p.window.controls())
            if (c->kind() == ControlKind::CheckBox && c->name() != "ckFrame" && c->name() != "ckAz" &&
                c->name() != "ckMirror" && c->name() != "ckBase")
                static_cast<CheckBox&>(*c).setValue(1);
        // About one box in four hostile, the rest as the panel starts, so most runs get far.
        for (const char* b : boxes)
            if (rng() % 4 == 0) p.window.txt(b).setText(pick(numbers));
        if (rng() % 3 == 0) p.window.txt("txt_Definition").setText(pick(definitions));
        for (const char* b : row.boxes)
            if (rng() % 4 == 0) p.window.txt(b).setText(pick(numbers));
        if (rng() % 3 == 0) p.window.txt("TxtHour").setText(pick(hours));
        p.window.cmd("cmdRun").click();
        const size_t runMessages = p.host.messages.size();
        daZire& z = *p.zire;
        // A box beyond its rule (a number beyond the range among them) is
        // refused before anything is drawn.
        const bool refusedRun = runMessages > 0 && p.host.messages[0].find(" is refused; ") != std::string::npos;
        refused[type] += refusedRun;
        if (refusedRun) {
            EXPECT_TRUE(z.DrawKinds().empty()) << p.host.messages[0];
        }
        if (row.tool) {
            // The tools draw over the last Run (a tool that does not read the
            // refused box draws on the dial as it stands) and clear their box.
            p.window.chk(row.tool).setValue(1);
            EXPECT_EQ(p.window.chk(row.tool).Value(), 0) << row.tool;
        }
        EXPECT_EQ(busyDepth(), 0);
        drawn[type] += z.LineRecords().size() > 100;
        for (const auto& r : z.LineRecords())
            ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2))
                << "round " << round;
        for (const auto& r : z.ShapeRecords())
            ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2));
        const std::string text = z.DXF_Text();
        EXPECT_EQ(text.find("nan"), std::string::npos) << "round " << round;
        EXPECT_EQ(text.find("inf"), std::string::npos) << "round " << round;
    }
    // The hostile table still lets a fair share of the runs of each type draw
    // a dial, the others refused with their message.
    for (size_t t = 0; t < std::size(kDialTypes); ++t) {
        EXPECT_GE(drawn[t], 5) << kDialTypes[t].type;
        EXPECT_GE(drawn[t] + refused[t], 8) << kDialTypes[t].type;
    }
}

// The largest coordinate or radius of a DXF text, in millimetres (codes 10,
// 20, 11, 21 and 40 of every entity and of the header).
double largestMm(const std::string& dxf) {
    double most = 0;
    size_t at = 0;
    for (;;) {
        const size_t codeEnd = dxf.find("\r\n", at);
        if (codeEnd == std::string::npos) break;
        const size_t valueEnd = dxf.find("\r\n", codeEnd + 2);
        if (valueEnd == std::string::npos) break;
        const int code = std::atoi(dxf.substr(at, codeEnd - at).c_str());
        if (code == 10 || code == 20 || code == 11 || code == 21 || code == 40)
            most = std::max(most, std::fabs(std::strtod(
                                      dxf.substr(codeEnd + 2, valueEnd - codeEnd - 2).c_str(), nullptr)));
        at = valueEnd + 2;
    }
    return most;
}

// One Run of a real engine with these boxes typed (and these boxes ticked;
// "*" ticks every family) on the panel as it starts.
struct RunOutcome {
    int64_t work = 0;
    size_t records = 0;
    size_t leftOut = 0;
    std::vector<std::string> messages;
    std::string dxf;
};
using Typed = std::vector<std::pair<const char*, std::string>>;
RunOutcome runWith(const Typed& typed, const std::vector<const char*>& ticked, const char* type = "mnuVertSph") {
    AppProgram p;
    useEngines(p, type);
    for (const char* name : ticked) {
        if (std::string(name) != "*") {
            p.window.chk(name).setValue(1);
            continue;
        }
        for (const auto& c : p.window.controls())
            if (c->kind() == ControlKind::CheckBox && c->name() != "ckFrame" && c->name() != "ckAz" &&
                c->name() != "ckMirror" && c->name() != "ckBase")
                static_cast<CheckBox&>(*c).setValue(1);
    }
    for (const auto& [box, text] : typed) p.window.txt(box).setText(text);
    p.host.messages.clear();
    p.window.cmd("cmdRun").click();
    RunOutcome o;
    o.work = lastEventWork();
    const daZire& z = *p.zire;
    o.records = z.LineRecords().size() + z.ShapeRecords().size() + z.PointRecords().size() + z.TextRecords().size();
    o.messages = p.host.messages;
    o.dxf = p.zire->DXF_Text();
    o.leftOut = p.zire->DXF_LeftOut();
    return o;
}

// Typed values that once took seconds of work and gigabytes: a Run is
// charged by what it does (a recorded primitive costs far more than an empty
// loop pass), stays within one action's budget, and says once when it was cut
// short; a sensible dial with every family is never cut.
TEST(Robustness, HostileValuesAreBoundedByWhatTheWorkCosts) {
    const char* const kHourRefusal = "Hour fraction: no hour lines drawn";
    const std::string hugeLatitude = "1" + std::string(308, '0');
    const struct {
        const char* what;
        Typed typed;
        std::vector<const char*> ticked;
        bool sensible;           // a dial that must be drawn whole
        int64_t mostWork;        // at most this much work
        const char* refusal;     // the one message expected, if any
        const char* type = "mnuVertSph";
    } rows[] = {
        {"every family", {}, {"*"}, true, kEventWorkBudget / 2, nullptr},
        {"every family, fine definition", {{"txt_Definition", "1"}}, {"*"}, true, kEventWorkBudget, nullptr},
        // The sidereal hours follow the hour lines' limit: refused, nothing drawn, one message.
        {"sidereal, hour fraction 1000", {{"TxtHour", "1000"}}, {"ckSiderali"}, false, kEventWorkBudget / 10, kHourRefusal},
        {"sidereal, hour fraction 1e15", {{"TxtHour", "1e15"}}, {"ckSiderali"}, false, kEventWorkBudget / 10, kHourRefusal},
        {"hour lines and sidereal at the largest hour fraction", {{"TxtHour", "75"}}, {"ckSiderali"}, false, kEventWorkBudget, nullptr},
        {"sidereal, hour fraction 200", {{"TxtHour", "200"}}, {"ckSiderali"}, false, kEventWorkBudget / 10, kHourRefusal},
        {"309-digit latitude", {{"txtLAT", hugeLatitude}}, {"*"}, false, kEventWorkBudget, nullptr},
        {"gnomon 1e308", {{"TxtStilo", "1e308"}}, {"*"}, false, kEventWorkBudget, nullptr},
        {"definition 1e-300", {{"txt_Definition", "1e-300"}}, {"ckSiderali", "ckStar"}, false, kEventWorkBudget, nullptr},
        // The cylindrical dial.
        {"cylinder, every family", {}, {"*"}, true, kEventWorkBudget / 2, nullptr, "mnuCCs"},
        {"cylinder, hour fraction 1e15", {{"TxtHour", "1e15"}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
        {"cylinder, 309-digit latitude", {{"txtLAT", hugeLatitude}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
        {"cylinder, radius 1e308", {{"TxtRadius", "1e308"}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
        {"cylinder, radius 1e-300", {{"TxtRadius", "1e-300"}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
        {"cylinder, gnomon 1e308", {{"TxtStilo", "1e308"}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
        {"cylinder, definition 1e-300", {{"txt_Definition", "1e-300"}}, {"*"}, false, kEventWorkBudget, nullptr, "mnuCCs"},
    };
    for (const auto& r : rows) {
        const RunOutcome o = runWith(r.typed, r.ticked, r.type);
        // Every record was charged as such.
        EXPECT_GE(o.work, int64_t(o.records) * kRecordCost) << r.what;
        // Past the budget only the failing passes that end each family add a little.
        EXPECT_LE(o.work, r.mostWork + kEventWorkBudget / 1000) << r.what;
        EXPECT_LE(o.records, size_t(kEventWorkBudget / kRecordCost)) << r.what;
        const auto cut = std::count(o.messages.begin(), o.messages.end(), std::string(kDrawingCutShort));
        if (r.sensible) {
            EXPECT_EQ(cut, 0) << r.what;
            EXPECT_GT(o.records, 10000u) << r.what;
        }
        EXPECT_LE(cut, 1) << r.what;
        if (r.refusal) {
            ASSERT_EQ(o.messages.size(), 1u) << r.what;
            EXPECT_EQ(o.messages[0].rfind(r.refusal, 0), 0u) << r.what << ": " << o.messages[0];
        }
        EXPECT_EQ(o.dxf.find("inf"), std::string::npos) << r.what;
        EXPECT_LE(largestMm(o.dxf), daZire::DxfLargestMm) << r.what;
    }
}

// Values near the largest number, in the gnomon, the frame and the numeral
// size: lines are cut to the drawing area, other entities past what a
// drawing holds are left out, and what is written reads back strictly.
TEST(Robustness, DxfOfHugePanelValuesReadsBackStrictly) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("tolv-robust-dxf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* what;
        Typed typed;
        std::vector<const char*> ticked;
        const char* type = "mnuVertSph";
    } rows[] = {
        {"gnomon", {{"TxtStilo", "1e307"}}, {}},
        {"gnomon 1e305, every family", {{"TxtStilo", "1e305"}}, {"*"}},
        {"frame",
         {{"x1txt", "-1e307"}, {"x2txt", "1e307"}, {"y1txt", "-1e306"}, {"y2txt", "1e308"}},
         {"ckFrame"}},
        {"numeral size", {{"txtNumbersize", "1e307"}}, {"ckRomani"}},
        {"cylinder gnomon", {{"TxtStilo", "1e307"}}, {"ck_Triangolo", "Ck_Section"}, "mnuCCs"},
        {"cylinder radius", {{"TxtRadius", "1e307"}}, {"ck_Triangolo", "Ck_Section"}, "mnuCCs"},
        {"cylinder numeral size", {{"txtNumbersize", "1e307"}}, {"ckRomani", "ckArabi"}, "mnuCCs"},
    };
    size_t leftOut = 0;
    for (const auto& r : rows) {
        const RunOutcome o = runWith(r.typed, r.ticked, r.type);
        leftOut += o.leftOut;
        EXPECT_EQ(o.dxf.find("inf"), std::string::npos) << r.what;
        EXPECT_EQ(o.dxf.find("nan"), std::string::npos) << r.what;
        // Nothing a drawing cannot hold: lines cut to the area, the rest left out.
        EXPECT_LE(largestMm(o.dxf), daZire::DxfLargestMm) << r.what;
        const fs::path file = dir / (std::string(r.what) + ".dxf");
        ASSERT_TRUE(records::writeFileAtomic(file.string(), o.dxf));
        const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/plot/dxf_readback.py '" +
                                file.string() + "' 2>&1 | grep -v '^[A-Z]*|[^|]*|[0-9]*|'";
        FILE* out = popen(cmd.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string tail;
        char buf[4096];
        while (fgets(buf, sizeof buf, out)) tail += buf;
        pclose(out);
        // Only the audit and the extents remain once the entity lines are filtered out.
        EXPECT_EQ(tail.substr(0, 8), "AUDIT|0\n") << r.what << "\n" << tail;
        EXPECT_EQ(tail.find("inf"), std::string::npos) << r.what << "\n" << tail;
        EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 2) << r.what << "\n" << tail;
    }
    EXPECT_GT(leftOut, 0u); // the table does reach the overflow
    fs::remove_all(dir);
}
} // namespace
