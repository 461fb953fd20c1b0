// The routines of this part of the vertical dial in the order a Run calls
// them, on the panel as the program starts, with every box ticked.
#include "engines/vertical/Vertical.h"
#include "plane_run_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <set>

using namespace planerun;

namespace {

// Two tests tick the same eight family boxes on a vertical dial panel and check which layers get
// drawn, plus a helper that reads layers back from DXF text. The first test calls the drawing
// routines one by one, in a fixed order, on a panel set with frame() and place(). It checks that
// AsrLine has reset the reclination and horizon values by that point, and that every line end is
// finite. The second test sets the dial state by hand, draws with DrawVerticalDial, and checks the
// layers an external Python reader finds in the exported DXF.
TEST(VerticalSecondHalf, DefaultDialWithEveryBoxTicked) {
    VerticalRun p;
    p.frame(-0.5, 0.5, 0.2, -1);
    p.place(45.7438, -14.57, 0.2);
    dial().gReclinationRad = 0.3; // left by an earlier Run of another dial type
    for (const char* box :
         {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "ckAsr", "CkConic", "ckSiderali", "ckStar"})
        p.chk(box).setValue(1);
    p.chk("ckFrame").setValue(1); // as the box's own handler draws it

    DrawFrame();
    DrawHorizonLine();
    DrawStyleTriangle();
    AsrLine();
    // The 0.3 reclination left over before the Run must be back to zero once the frame, horizon,
    // style and Asr routines have run.
    EXPECT_EQ(dial().gReclinationRad, 0);
    EXPECT_EQ(dial().gHorizonY, 0);
    DrawQiblaLine();
    Almucantars();
    AzimuthLines();
    DrawConicalGnomon();
    DrawSolsticeConicFoci();
    DrawSiderealHours();
    DrawStarLines();

    std::set<std::string> layers;
    for (const auto& r : p.zire->LineRecords()) {
        layers.insert(p.zire->layerName(r.layer));
        // ASSERT stops the test at the first non-finite end coordinate.
        for (double v : {r.X1, r.Y1, r.X2, r.Y2}) ASSERT_TRUE(std::isfinite(v));
    }
    for (const auto& r : p.zire->ShapeRecords()) layers.insert(p.zire->layerName(r.layer));
    for (const char* l :
         {"Quadro", "Line", "almucantarat", "azimut", "Asr", "Quibla", "ortostilo", "stiloconico1", "polar",
          "genoriz", "generatrice1", "generator", "sidereal", "starline1", "starline2", "Circle"})
        EXPECT_TRUE(layers.count(l)) << l;
    // None of the routines may have sent a message to the host.
    EXPECT_TRUE(p.host.messages.empty());
}

// Layers of the entities of a DXF file, as python3-ezdxf reads them back.
std::set<std::string> dxfLayers(const std::string& bytes, int& auditErrors) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("tolv_vertical2_run-" + std::to_string(getpid()) + ".dxf"); // other checkouts run too
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR +
                            "/tests/plot/dxf_readback.py '" + file.string() + "' 2>&1";
    std::set<std::string> layers;
    // This stays -1 when popen fails or the script prints no AUDIT line, so the caller's check
    // against 0 fails.
    auditErrors = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (fgets(buf, sizeof buf, p)) {
            const std::string line(buf);
            // Each line of output is "kind|rest". Lines without a bar are skipped, AUDIT gives the
            // error count, EXT lines are ignored, and any other kind gives a layer name: rest up
            // to its next bar.
            const auto bar = line.find('|');
            if (bar == std::string::npos) continue;
            const std::string kind = line.substr(0, bar), rest = line.substr(bar + 1);
            if (kind == "AUDIT")
                auditErrors = std::stoi(rest);
            else if (kind != "EXT")
                layers.insert(rest.substr(0, rest.find('|')));
        }
        pclose(p);
    }
    // The file is removed whether or not the script could run.
    std::filesystem::remove(file);
    return layers;
}

TEST(VerticalSecondHalf, RunOfTheDefaultDialExportsItsLayers) {
    VerticalRun p;
    p.frame(-0.5, 0.5, 0.2, -1);
    DialState& d = dial();
    // The dial state is set directly rather than through place(). The declination of -14.57
    // degrees is converted to radians with gPi.
    d.gHemisphere = 1;
    d.gDeclSignFactor = 1;
    d.gEastSign = 1; // the panel's longitude is east
    d.gDeclDeg = -14.57;
    d.gDeclRad = d.gPi * d.gDeclDeg / 180;
    d.gDeclSign = -1;
    for (const char* box :
         {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "ckAsr", "CkConic", "ckSiderali", "ckStar"})
        p.chk(box).setValue(1);
    DrawVerticalDial();
    EXPECT_TRUE(p.host.messages.empty());
    int audit = 0;
    const auto layers = dxfLayers(p.zire->DXF_Text(), audit);
    EXPECT_EQ(audit, 0);
    // The layers expected from the DXF include "oreastro" but not the frame, line or circle layers
    // that the first test expects.
    for (const char* l :
         {"almucantarat", "azimut", "Asr", "Quibla", "ortostilo", "stiloconico1", "polar", "genoriz",
          "generatrice1", "generator", "sidereal", "starline1", "starline2", "oreastro"})
        EXPECT_TRUE(layers.count(l)) << l;
}

} // namespace
