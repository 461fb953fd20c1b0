#include "vertical_dial_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Layer -> entity count of a DXF file as a real reader sees it.
std::map<std::string, int> layersOf(const std::string& file, int& auditErrors) {
    std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/engines/dxf_layers.py '" + file +
                      "' 2>&1";
    std::map<std::string, int> out;
    auditErrors = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        std::istringstream line(buf);
        std::string name;
        int n = 0;
        line >> name >> n;
        if (name == "AUDIT") auditErrors = n;
        else out[name] = n;
    }
    pclose(p);
    return out;
}

TEST(VerticalDxf, DefaultDialOpensInARealReaderWithItsFamiliesOnTheirLayers) {
    TestProgram t;
    vt::tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ck_babiloniche",
                 "ckTemp", "ck_Sustilare", "ckRomani"});
    vt::run(t);
    fs::path file = fs::temp_directory_path() / ("tolv-vertical-dial-" + std::to_string(getpid()) + ".dxf");
    fs::remove(file);
    ASSERT_EQ(t.zire->DXF_Generate(file.string()), file.string());
    int audit = 0;
    auto layers = layersOf(file.string(), audit);
    fs::remove(file);
    EXPECT_EQ(audit, 0);
    for (const char* family : {"oreastro", "eq", "sustilare"}) EXPECT_GT(layers[family], 0) << family;
    // The curves, the unequal hours and the Roman numerals of this dial are
    // untagged strokes and land on the default layer.
    EXPECT_GT(layers["Line"], 1000);
    size_t lines = 0;
    for (auto& [name, n] : layers) lines += size_t(n);
    EXPECT_EQ(lines, t.zire->DrawKinds().size());
}
} // namespace
