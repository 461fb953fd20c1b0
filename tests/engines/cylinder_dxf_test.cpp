// The cylindrical dial's drawing as a real DXF reader sees it.
#include "engines/cylinder_test_support.h"
#include "dxf_layers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace cyl;

namespace {

// A scratch directory that exists for the lifetime of the object and is removed, with everything
// in it, when the object is destroyed.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id and the object's own address together keep this name apart from any other
        // TempDir alive at the same time, in this process or another.
        path = fs::temp_directory_path() / ("tolv-cylinder-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Writes the drawing to a DXF file in a fresh scratch directory, reads it back with layersOf, and
// returns the entity count per layer. The file is deleted when the function returns, so only the
// counts survive.
std::map<std::string, int> dxfLayers(TestProgram& t, const std::string& name, int& audit) {
    TempDir dir;
    const fs::path file = dir.path / name;
    // DXF_Generate is expected to return the path it wrote.
    EXPECT_EQ(t.zire->DXF_Generate(file.string()), file.string());
    auto layers = layersOf(file.string(), audit);
    size_t entities = 0;
    for (auto& [layer, n] : layers) entities += size_t(n);
    // Every drawn item must come back as exactly one entity, so the per-layer counts sum to the
    // number of recorded draw kinds.
    EXPECT_EQ(entities, t.zire->DrawKinds().size());
    return layers;
}

} // namespace

TEST(CylinderDxf, FamiliesLandOnTheirLayers) {
    TestProgram t;
    setCylinder(t, {45, 20, 0.5, 0.1, false});
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare", "ck_Italiche",
             "ck_babiloniche", "ckTemp"});
    t.txt("txtLineofdeclination").setText("15.5");
    run(t);
    // Starting at -1 makes the check below fail if layersOf never sets the audit result.
    int audit = -1;
    auto layers = dxfLayers(t, "dial.dxf", audit);
    EXPECT_EQ(audit, 0);
    for (const char* layer : {"-23.445°", "-20.15°", "-11.47°", "23.445°", "20.15°", "11.47°", "eq", "15.5"})
        EXPECT_GT(layers[layer], 0) << layer;
    // Hour lines, substyle and unequal hours are untagged: the default layer.
    EXPECT_GT(layers["Line"], 10000);

    // Numerals are strokes on the default layer too.
    TestProgram u;
    setCylinder(u, {45, 20, 0.5, 0.1, false});
    clearFamilies(u);
    tick(u, {"ckArabi"});
    run(u);
    auto numerals = dxfLayers(u, "numerals.dxf", audit);
    EXPECT_EQ(audit, 0);
    EXPECT_GT(numerals["Line"], 20);
}

TEST(CylinderDxf, ConstructionAndSectionLayers) {
    TestProgram t;
    setCylinder(t, {45, 30, 0.5, 0.1, false});
    clearFamilies(t);
    tick(t, {"chkOreAstronomiche", "ck_Orizzonte", "ck_Triangolo", "Ck_Section"});
    run(t);
    int audit = -1;
    auto layers = dxfLayers(t, "section.dxf", audit);
    EXPECT_EQ(audit, 0);
    // Each construction item lands on its own layer exactly once.
    EXPECT_EQ(layers["radius"], 1);
    EXPECT_EQ(layers["PS"], 1);
    // The foot mark, the sector and the section circle.
    EXPECT_EQ(layers["Circle"], 3);
    EXPECT_EQ(layers["Point"], 2);
}
