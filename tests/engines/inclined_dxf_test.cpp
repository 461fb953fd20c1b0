// A flat dial exported to DXF and read back by a real reader.
#include "engines/vertical/Vertical.h"
#include "dxf_layers.h"
#include "flat_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace flat;

namespace {

// A folder of its own, removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string t = (fs::temp_directory_path() / "tolv-flat-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

TEST(FlatDxf, EveryFamilyOnItsLayer) {
    // A plane facing south-east, so that the Qibla of a European place falls on it.
    FlatRun p({45, -30, 20, 0.2});
    p.frame(-0.6, 0.6, 0.5, -0.8);
    p.set("txtLineofdeclination", 20);
    p.tick({"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ck_babiloniche", "ckTemp",
            "ck_Sustilare", "ck_Triangolo", "ck_Orizzonte", "ckFrame", "CkQibla", "ckAsr", "ckAz", "ckAlt"});
    p.run();
    TempDir dir;
    const std::string file = (dir.path / "flat.dxf").string();
    ASSERT_EQ(p.zire->DXF_Generate(file), file);
    int audit = 0;
    auto layers = layersOf(file, audit);
    EXPECT_EQ(audit, 0);
    for (const char* layer : {"oreastro", "-23.445°", "23.445°", "-20.15°", "20.15°", "11.47°", "-11.47°", "eq", "20",
                              "Ita", "Bab", "Temp", "Quadro", "azimut", "almucantarat", "Asr", "Quibla"})
        EXPECT_GT(layers[layer], 0) << layer;
    size_t entities = 0;
    for (auto& [name, n] : layers) entities += size_t(n);
    EXPECT_GE(entities, p.zire->LineRecords().size());
}

} // namespace

namespace {

TEST(AnalemmaDxf, FiguresMarksAndGlyphsOnTheirLayers) {
    TempDir dir;
    int audit = 0;
    // The vertical figure with its marks, noon line and glyphs.
    {
        planerun::VerticalRun w;
        w.place(45, 0, 1);
        w.frame(-3, 3, 1, -4);
        for (const char* b : {"ckFunction", "ckZodiaco"}) w.chk(b).setValue(1);
        for (const char* b : {"CheckL", "Ck_Section", "ck_Etna"}) w.chk(b).setValue(0);
        DrawVerticalAnalemma();
        const std::string file = (dir.path / "wall.dxf").string();
        ASSERT_EQ(w.zire->DXF_Generate(file), file);
        auto layers = layersOf(file, audit);
        EXPECT_EQ(audit, 0);
        EXPECT_EQ(layers["Lemniscate"], 365);
        // Marks, noon line and glyph strokes on the default layer.
        size_t strokes = 0;
        for (const LineRecord& r : w.zire->LineRecords()) strokes += w.zire->layerName(r.layer) == "Line";
        EXPECT_GT(strokes, 2000u);
        EXPECT_GE(size_t(layers["Line"]), strokes);
    }
    // The flat figure.
    {
        FlatRun p({45, 30, 20, 0.1});
        p.tick({"ck_Lemniscate", "ckFunction", "ckZodiaco"});
        p.run();
        const std::string file = (dir.path / "plane.dxf").string();
        ASSERT_EQ(p.zire->DXF_Generate(file), file);
        auto layers = layersOf(file, audit);
        EXPECT_EQ(audit, 0);
        EXPECT_GT(layers["analemma"], 300);
        EXPECT_GT(layers["Line"], 12);
    }
}

} // namespace
