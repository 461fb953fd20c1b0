// The report on a real vertical dial: what it adds to the DXF drawing, read
// back with python3-ezdxf.
#include "Oracle.h"
#include "support/ScratchDir.h"
#include "ReportFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {
using namespace rt;

struct Entity {
    std::string type, layer;
    std::vector<double> nums;
};

// Runs the readback script and splits each output line on '|': field 0 is the type, 1 the layer,
// and the numbers start at field 3. The AUDIT line only sets the error count, and EXT lines or
// those under three fields are skipped.
std::vector<Entity> readBack(const std::string& file, int& auditErrors) {
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/plot/dxf_readback.py '" +
                            file + "' 2>&1";
    std::vector<Entity> out;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return out;
    char buf[4096];
    // Starts at -1 so that a run with no AUDIT line fails the tests' check for zero. If popen
    // fails, the count is left as the caller set it.
    auditErrors = -1;
    while (std::fgets(buf, sizeof buf, f)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        std::vector<std::string> parts;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '|');) parts.push_back(part);
        if (parts.size() >= 2 && parts[0] == "AUDIT") auditErrors = std::stoi(parts[1]);
        if (parts.size() < 3 || parts[0] == "AUDIT" || parts[0] == "EXT") continue;
        Entity e{parts[0], parts[1], {}};
        for (size_t k = 3; k < parts.size(); ++k) e.nums.push_back(std::stod(parts[k]));
        out.push_back(e);
    }
    pclose(f);
    return out;
}

TEST(ReportDrawing, AddsOnlyTheCircleOfPToTheDxf) {
    ScratchDir scratch("tolv-report-dxf");
    const std::filesystem::path dir = scratch.path();
    ReportProgram p;
    p.place(45, 30);
    p.txt("TxtStilo").setText("0.5");
    p.txt("TxtHour").setText("2");
    p.chk("ckFunction").setValue(1);
    p.runVertical();
    const std::string first = (dir / "before.dxf").string(), second = (dir / "after.dxf").string();
    ASSERT_EQ(p.zire->DXF_Generate(first), first);
    const auto lines = p.data();
    ASSERT_TRUE(find(lines, "HA-AO-AH"));
    ASSERT_EQ(p.zire->DXF_Generate(second), second);
    int auditBefore = 0, auditAfter = 0;
    // Both files are drawn from the same run, before and after Data, so any difference between
    // them comes from the report.
    const auto a = readBack(first, auditBefore), b = readBack(second, auditAfter);
    EXPECT_EQ(auditBefore, 0);
    EXPECT_EQ(auditAfter, 0);
    ASSERT_GT(a.size(), 100u);
    // Data must add exactly one entity, taken as the last one written.
    ASSERT_EQ(b.size(), a.size() + 1);
    const Entity& c = b.back();
    EXPECT_EQ(c.type, "CIRCLE");
    EXPECT_EQ(c.layer, "Circle");
    // P, where the equinoctial line meets the substyle, with y up in the file.
    const oracle::Dial pl(45, 30, 0, 0.5);
    // The equinoctial line is where declination is 0, and the substyle lies at the hour angle of
    // the plane's normal. The shadow at both gives P.
    const auto P = pl.shadow(pl.hourAngle(pl.plane.n), 0);
    ASSERT_EQ(c.nums.size(), 3u);
    // The file is in millimetres.
    EXPECT_NEAR(c.nums[0], 1000 * P.first, 1e-6);
    EXPECT_NEAR(c.nums[1], 1000 * P.second, 1e-6);
    EXPECT_NEAR(c.nums[2], 5, 1e-9);
}
} // namespace
