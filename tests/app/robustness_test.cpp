// Whatever a user types, Run draws what it can and the program goes on: no
// crash, no hang, and no non-finite number reaches the plot or a DXF file.
#include "AppFixture.h"

#include "common/Records.h"
#include "engines/mirror/Mirror.h"
#include "engines/vertical/Vertical.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

namespace {
// One row per dial type or tool: its menu item, what it installs, the boxes of
// its panel that take hostile text besides the common ones, and what starts it
// (the Run button or a tool's check box).
struct DialRow {
    const char* item;
    void (*install)();
    std::vector<const char*> boxes;
    const char* start = "cmdRun";
};
void installMirror() {
    links().DrawMirrorDial = ::DrawMirrorDial;
    links().MirrorStarTool = ::MirrorStarTool;
    links().DrawMirrorAzimuthLine = ::DrawMirrorAzimuthLine;
}
const DialRow kDialRows[] = {
    {"mnuVertSph", [] { links().DrawVerticalDial = ::DrawVerticalDial; },
     {"txtNumbersize", "txtQlat", "txtQlon", "txtSid_h", "TextAzimut"}},
    {"mnuMirror", installMirror,
     {"txtReclinZ", "txtmirror_dec", "Txtinc_mirror", "txtAO", "txtDelta", "TxtInizio", "TxtFine", "txtArabi", "txtNumbersize"}},
    {"mnuMirror", installMirror, {"txtmirror_dec", "Txtinc_mirror", "txtAO", "txtDelta", "txtV1"}, "ckMirror"},
    {"mnuMirror", installMirror, {"txtmirror_dec", "Txtinc_mirror", "TextAzimut"}, "ckAz"},
};

TEST(Robustness, RunSurvivesHostileInputsAndKeepsTheDrawingFinite) {
    const std::vector<std::string> numbers = {"", "-", "abc", "0", "-0", "1", "-1", "90", "-90", "89.9999999", "180",
                                              "360", "1e-300", "1e300", "-1e300", "1e999", "45.7438", "-14.57", ".2"};
    const std::vector<std::string> definitions = {"5", "1", "0", "-3", "abc", "1e300"};
    const std::vector<std::string> hours = {"2", "0", "-1", "1e9", "4"};
    const char* common[] = {"txtLAT", "txtDecl", "txtLON", "TxtStilo", "TxtFuso", "x1txt", "x2txt", "y1txt", "y2txt",
                            "txtLineofdeclination"};
    for (const DialRow& row : kDialRows) {
        SCOPED_TRACE(std::string(row.item) + " " + row.start);
        std::mt19937 rng(20261212);
        auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
        int drawn = 0;
        for (int round = 0; round < 40; ++round) {
            AppProgram p;
            row.install(); // the real engine
            links().DrawFrame = ::DrawFrame;
            for (const char* item : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
                p.window.mnu(item).Checked = std::string(item) == row.item;
            for (const auto& c : p.window.controls())
                if (c->kind() == ControlKind::CheckBox && c->name() != "ckFrame" && c->name() != "ckAz" &&
                    c->name() != "ckMirror" && c->name() != "ckBase")
                    static_cast<CheckBox&>(*c).setValue(1);
            // About one box in four hostile, the rest as the panel starts, so most runs get far.
            for (const char* b : common)
                if (rng() % 4 == 0) p.window.txt(b).setText(pick(numbers));
            for (const char* b : row.boxes)
                if (rng() % 4 == 0) p.window.txt(b).setText(pick(numbers));
            if (rng() % 3 == 0) p.window.txt("txt_Definition").setText(pick(definitions));
            if (rng() % 3 == 0) p.window.txt("TxtHour").setText(pick(hours));
            if (std::string(row.start) == "cmdRun") {
                p.window.cmd("cmdRun").click();
            } else {
                p.window.cmd("cmdRun").click(); // the tools draw over the last Run
                p.window.chk(row.start).setValue(1);
                EXPECT_EQ(p.window.chk(row.start).Value(), 0);
            }
            EXPECT_EQ(busyDepth(), 0);
            daZire& z = *p.zire;
            drawn += z.LineRecords().size() > 100;
            for (const auto& r : z.LineRecords())
                ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2))
                    << "round " << round;
            for (const auto& r : z.ShapeRecords())
                ASSERT_TRUE(std::isfinite(r.X1) && std::isfinite(r.Y1) && std::isfinite(r.X2) && std::isfinite(r.Y2));
            const std::string text = z.DXF_Text();
            EXPECT_EQ(text.find("nan"), std::string::npos) << "round " << round;
            EXPECT_EQ(text.find("inf"), std::string::npos) << "round " << round;
        }
        EXPECT_GE(drawn, 10); // the hostile table still lets a fair share of the runs draw a dial
    }
}
} // namespace
