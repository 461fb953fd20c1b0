#pragma once
// A program for the map and place tests: the panel with the "Load.." and
// "Plot" controls, a scripted host, a fresh plot and a current folder of its own.
#include "geo/Geo.h"
#include "support/SunGeometry.h"
#include "support/TestPanel.h"

#include "common/DialState.h"
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

class GeoTest : public ::testing::Test {
  protected:
    TestProgram prog;
    fs::path dir, oldDir;

    void SetUp() override {
        oldDir = fs::current_path();
        std::string tmpl = (fs::temp_directory_path() / "tolv-geo-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        geo::gMapPoints() = {};
        dial().gMapPointCount = 0;
    }
    void TearDown() override {
        fs::current_path(oldDir);
        fs::remove_all(dir);
    }
    void writeMap(const std::string& bytes) {
        std::ofstream out(geo::kMapFile, std::ios::binary);
        out << bytes;
    }
    void set(std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (auto& [n, v] : boxes) prog.txt(n).setText(v);
    }
    // What a Run leaves for the overlays: the plane's inclination from the horizontal.
    void runValues(double reclination) {
        dial().gReclination = reclination;
        dial().gInclCompl = 90 - reclination;
    }
    std::vector<std::string> countryList() { return prog.form.cmb("cmbStati").items; }
};
