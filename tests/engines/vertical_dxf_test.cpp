#include "support/ScratchDir.h"
#include "dxf_layers.h"
#include "vertical_dial_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(VerticalDxf, DefaultDialOpensInARealReaderWithItsFamiliesOnTheirLayers) {
    TestProgram t;
    vt::tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ck_babiloniche",
                 "ckTemp", "ck_Sustilare", "ckRomani"});
    vt::run(t);
    ScratchDir scratch("tolv-vertical-dxf");
    const fs::path file = scratch / "dial.dxf";
    ASSERT_EQ(t.zire->DXF_Generate(file.string()), file.string());
    int audit = 0;
    auto layers = layersOf(file.string(), audit);
    EXPECT_EQ(audit, 0);
    for (const char* family : {"oreastro", "eq", "sustilare"}) EXPECT_GT(layers[family], 0) << family;
    // The curves, the unequal hours and the Roman numerals of this dial are
    // untagged strokes and land on the default layer.
    EXPECT_GT(layers["Line"], 1000);
    size_t lines = 0;
    for (auto& [name, n] : layers) lines += size_t(n);
    EXPECT_EQ(lines, t.zire->DrawKinds().size());
}

TEST(VerticalDxf, AzimuthLinesEndOnTheFrame) {
    // Near the equator the sun due west casts its shadow 1.80 and then 6.58 m
    // below the foot on two successive days of the sweep; the frame ends 2.067
    // m below it. Read back from the file, every azimuth line ends within the
    // frame, and the line of azimuth 90 (x = L tan(90 - D)) reaches its edge.
    TestProgram t;
    vt::clearFamilies(t);
    vt::tick(t, {"ckAz"});
    vt::setWall(t, 6.2991, 48.636, 0.178, -1.481, 1.184, 0.104, -2.067);
    setRunValues(t);
    DrawVerticalDial();
    ScratchDir scratch("tolv-vertical-azimuth");
    const fs::path file = scratch / "dial.dxf";
    ASSERT_EQ(t.zire->DXF_Generate(file.string()), file.string());
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR +
                            "/tests/plot/dxf_readback.py '" + file.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    size_t lines = 0;
    int audit = -1;
    double lowest = 0;
    const double x90 = 0.178 * std::tan((90 - 48.636) * std::numbers::pi / 180);
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::vector<std::string> f;
        std::stringstream in(buf);
        for (std::string item; std::getline(in, item, '|');) f.push_back(item);
        if (f.size() == 2 && f[0] == "AUDIT") audit = std::stoi(f[1]);
        if (f.size() != 9 || f[0] != "LINE" || f[1] != "azimut") continue;
        ++lines;
        for (int k : {3, 6}) {
            // The file holds millimetres.
            const double x = std::stod(f[k]) / 1000, y = std::stod(f[k + 1]) / 1000;
            EXPECT_TRUE(-1.481 - 1e-6 <= x && x <= 1.184 + 1e-6 && -2.067 - 1e-6 <= y && y <= 0.104 + 1e-6)
                << x << " " << y;
            if (std::abs(x - x90) < 1e-4) lowest = std::min(lowest, y);
        }
    }
    pclose(p);
    EXPECT_EQ(audit, 0);
    EXPECT_GT(lines, 100u);
    EXPECT_NEAR(lowest, -2.067, 1e-6);
}
