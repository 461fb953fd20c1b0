// A reflection dial larger than the drawing area: the DXF holds the area's
// part, and the export says how many lines it cut or left out at the area's
// edge. The file is read back by ezdxf; what it lacks is found by matching the
// display list against the lines read back, not from the writer's own count.
#include "app/AppFixture.h"
#include "support/ScratchDir.h"

#include "engines/common/Frame.h"
#include "engines/mirror/Mirror.h"
#include "plot/PlotWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

struct Line {
    double x1, y1, x2, y2;
};

// The LINE entities of a DXF file read strictly by ezdxf, in millimetres.
std::vector<Line> linesReadBack(const fs::path& file, int& auditErrors) {
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/plot/dxf_readback.py '" +
                            file.string() + "' 2>&1";
    std::vector<Line> out;
    auditErrors = -1;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::vector<std::string> f;
        std::stringstream ss(buf);
        for (std::string item; std::getline(ss, item, '|');) f.push_back(item);
        if (f.size() == 9 && f[0] == "LINE")
            out.push_back({std::stod(f[3]), std::stod(f[4]), std::stod(f[6]), std::stod(f[7])});
        else if (f.size() == 2 && f[0] == "AUDIT")
            auditErrors = std::stoi(f[1]);
    }
    pclose(p);
    return out;
}

// A line's ends in whole micrometres, the way round it was given: a line
// written whole is found again by its key.
using Key = std::tuple<long long, long long, long long, long long>;
Key keyOf(double x1, double y1, double x2, double y2) {
    auto um = [](double mm) { return std::llround(mm * 1000); };
    return {um(x1), um(y1), um(x2), um(y2)};
}

// The reflection dial of the fixture typed into the real panel and drawn by
// Run: a 24 m wall, hour lines every hour.
void drawWideMirrorDial(AppProgram& p) {
    links().DrawMirrorDial = ::DrawMirrorDial;
    links().DrawFrame = ::DrawFrame;
    p.window.mnu("mnuMirror").click();
    for (const auto& c : p.window.controls())
        if (c->kind() == ControlKind::CheckBox) static_cast<CheckBox&>(*c).setValue(0);
    const std::pair<const char*, const char*> boxes[] = {
        {"txtLAT", "45"},     {"txtLON", "0"},         {"TxtFuso", "0"},       {"txtDecl", "0"},
        {"txtReclinZ", "0"},  {"Txtinc_mirror", "90"}, {"txtmirror_dec", "0"}, {"TxtStilo", "1"},
        {"TxtHour", "1"},     {"x1txt", "-12"},        {"x2txt", "12"},        {"y1txt", "6"},
        {"y2txt", "-1"},
    };
    for (const auto& [box, value] : boxes) p.window.txt(box).setText(value);
    p.window.chk("chkOreAstronomiche").setValue(1);
    p.window.cmd("cmdRun").click();
}

std::string cutMessage(const std::string& file, size_t n) {
    return "The DXF file " + file + " holds the drawing area only: " + std::to_string(n) +
           " lines were cut or left out at its edge. Move the origin with Axes to export the rest.";
}

} // namespace

TEST(MirrorDxfArea, AWallWiderThanTheAreaSaysHowManyLinesTheDxfCut) {
    AppProgram p;
    daZire& z = *p.zire;
    // The plot window's own area: 15 m a side, the origin in the middle
    // across and a third of the way down.
    z.QuadranteL(15);
    z.QuadranteH(15);
    z.ShiftX(7.5);
    z.ShiftY(4.5);
    drawWideMirrorDial(p);
    const auto& drawn = z.LineRecords();
    ASSERT_GT(drawn.size(), 20000u);
    // The dial reaches past the area on both sides.
    double lo = 0, hi = 0;
    for (const LineRecord& r : drawn) lo = std::min({lo, r.X1, r.X2}), hi = std::max({hi, r.X1, r.X2});
    EXPECT_LT(lo, -11);
    EXPECT_GT(hi, 11);

    ScratchDir scratch("tolv-mirror-dxf");
    std::set<Key> wholeSomewhere;
    // The origin where the plot window puts it, then moved: down to take the
    // dial's top, and 7.5 m either way. The files together hold every line whole.
    const std::pair<double, double> origins[] = {{7.5, 4.5}, {7.5, 7.5}, {15, 7.5}, {0, 7.5}};
    for (const auto& [sx, sy] : origins) {
        SCOPED_TRACE("origin shift " + std::to_string(sx) + ", " + std::to_string(sy));
        z.ShiftX(sx);
        z.ShiftY(sy);
        p.host.messages.clear();
        const fs::path file = scratch / ("wide-" + std::to_string(int(sx * 10)) + "-" + std::to_string(int(sy * 10)) + ".dxf");
        ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
        int audit = 0;
        const std::vector<Line> lines = linesReadBack(file, audit);
        EXPECT_EQ(audit, 0);
        // Everything written lies in the area (y up in the file, so the
        // plot's y from -sy to 15 - sy is the file's from sy - 15 to sy).
        const double xmin = -sx, xmax = 15 - sx, ymin = -sy, ymax = 15 - sy, tol = 1e-9;
        for (const Line& l : lines)
            for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
                ASSERT_TRUE(x / 1000 >= xmin - tol && x / 1000 <= xmax + tol && -y / 1000 >= ymin - tol &&
                            -y / 1000 <= ymax + tol)
                    << x << ", " << y;
        // The lines of the display list the file does not hold whole: each
        // reaches past the area, or lies along its border.
        std::set<Key> written;
        for (const Line& l : lines) written.insert(keyOf(l.x1, l.y1, l.x2, l.y2));
        size_t missing = 0;
        for (const LineRecord& r : drawn) {
            const Key k = keyOf(r.X1 * 1000, -r.Y1 * 1000, r.X2 * 1000, -r.Y2 * 1000);
            if (written.count(k)) {
                wholeSomewhere.insert(k);
                continue;
            }
            ++missing;
            const bool beyond = std::min(r.X1, r.X2) < xmin || std::max(r.X1, r.X2) > xmax ||
                                std::min(r.Y1, r.Y2) < ymin || std::max(r.Y1, r.Y2) > ymax;
            const bool alongBorder = (r.X1 == r.X2 && (r.X1 == xmin || r.X1 == xmax)) ||
                                     (r.Y1 == r.Y2 && (r.Y1 == ymin || r.Y1 == ymax));
            EXPECT_TRUE(beyond || alongBorder) << r.X1 << ", " << r.Y1 << " " << r.X2 << ", " << r.Y2;
        }
        if (sx == 7.5 && sy == 4.5) { // the window's own area: the dial's both sides
            EXPECT_GT(missing, 500u);
        }
        EXPECT_EQ(z.DXF_Cut(), missing);
        if (missing == 0)
            EXPECT_EQ(p.host.messages, std::vector<std::string>{});
        else
            EXPECT_EQ(p.host.messages, std::vector<std::string>{cutMessage(file.string(), missing)});
    }
    size_t everywhereMissing = 0;
    for (const LineRecord& r : drawn)
        everywhereMissing += !wholeSomewhere.count(keyOf(r.X1 * 1000, -r.Y1 * 1000, r.X2 * 1000, -r.Y2 * 1000));
    EXPECT_EQ(everywhereMissing, 0u);

    // The message passes through the dictionary, piece by piece.
    frmIX::translator() = [](const std::string& s) { return "[" + s + "]"; };
    z.ShiftX(7.5);
    z.ShiftY(4.5);
    p.host.messages.clear();
    const std::string file = scratch.file("translated.dxf");
    z.DXF_Generate(file);
    frmIX::translator() = nullptr;
    EXPECT_EQ(p.host.messages,
              std::vector<std::string>{"[The DXF file] " + file + " [holds the drawing area only:] " +
                                       std::to_string(z.DXF_Cut()) +
                                       " [lines were cut or left out at its edge.] [Move the origin with Axes to "
                                       "export the rest.]"});
}
