// P on a level plate where the typed hour angle and longitude differ by a
// whole quarter turn only as decimals: their difference in binary is a hair
// off 90 degrees, and the sun typed in the plate's plane must still print as
// infinite. Whether it lies in the plane is the vector model's (exact pi,
// the decimals' own difference).
#include "WholeProgram.h"
#include "support/SunGeometry.h"

#include "common/Numbers.h"

#include <cmath>
#include <string>

namespace {

TEST(OptionalPointOnALevelPlate, TheTypedDecimalsDecideTheSunInThePlate) {
    struct Case {
        const char *label, *lat, *tilt, *ao, *lon, *delta;
        bool fromHorizontal, inPlane;
    } cases[] = {
        // 188.92 - 98.92 is 89.99999999999999 in binary.
        {"6 h at the equinox, zenith distance 90", "60", "90", "188.92", "98.92", "0", false, true},
        {"6 h at the equinox, tilt 0 from the horizontal", "60", "0", "188.92", "98.92", "0", true, true},
        {"a hair past 6 h", "60", "90", "188.9201", "98.92", "0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const double H = Val(c.ao) - Val(c.lon);
        const sungeo::Vec up{0, 0, 1};
        ASSERT_EQ(std::fabs(sungeo::dot(sungeo::sunVector(Val(c.lat), H, -Val(c.delta)), up)) < 1e-12, c.inPlane);
        if (c.inPlane) {
            ASSERT_NE(H, 90.0); // the rounding this case is about
        }

        WholeProgram p;
        p.window.mnu("O_PIANI").click();
        p.window.mnu("mnuUni").click();
        p.type({{"txtLAT", c.lat}, {"txtDecl", "0"}, {"TxtStilo", "0.1"}, {"txtLON", c.lon}, {"TxtFuso", "0"},
                {"x1txt", "-1"}, {"x2txt", "1"}, {"y1txt", "1"}, {"y2txt", "-1"}, {"txtReclinZ", c.tilt},
                {"txtAO", c.ao}, {"txtDelta", c.delta}});
        p.window.opt(c.fromHorizontal ? "OptHorizontal" : "OptZenital").click();
        p.window.cmd("cmdRun").click();
        p.zire->Clear();
        use(p, Tool::PointNoF);
        ASSERT_EQ(p.zire->TextRecords().size(), 2u);
        std::string t = p.zire->TextRecords()[1].Text;
        t = t.substr(0, t.find_last_not_of(' ') + 1);
        if (c.inPlane) {
            EXPECT_EQ(t, " x, y infinite infinite");
            EXPECT_TRUE(p.zire->ShapeRecords().empty());
            EXPECT_TRUE(p.zire->LineRecords().empty());
        } else {
            // Far away but finite: marked, and its coordinates printed.
            EXPECT_FALSE(p.zire->ShapeRecords().empty());
            ASSERT_EQ(t.substr(0, 6), " x, y ");
            EXPECT_EQ(t.find("infinite"), std::string::npos);
            const size_t blank = t.find(' ', 6);
            EXPECT_GT(std::hypot(Val(t.substr(6, blank - 6)), Val(t.substr(blank + 1))), 100.0);
        }
    }
}

} // namespace
