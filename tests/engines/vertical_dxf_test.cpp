#include "support/ScratchDir.h"
#include "dxf_layers.h"
#include "vertical_dial_support.h"

#include <gtest/gtest.h>

#include <filesystem>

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
