// DXF export: byte layout, read back by ezdxf, colours, names and failures.
#include "PlotFixture.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "common/Records.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {
struct Dxf : PlotFixture {
    fs::path dir;
    Dxf() {
        // An area that holds every example entity strictly inside, so their
        // lines are written whole: x from -2.5 m to 3.5 m, y from -1.5 m to 1.5 m.
        z.QuadranteL(6);
        z.QuadranteH(3);
        z.ShiftX(2.5);
        z.ShiftY(1.5);
        screen.calls.clear();
        dir = fs::path(::testing::TempDir()) /
              ("plotdxf-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~Dxf() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) { return records::readFile(p.string()).value_or("<missing>"); }
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep)) out.push_back(item);
    return out;
}

// Runs the ezdxf reader; one vector of fields per output line.
std::vector<std::vector<std::string>> readBack(const fs::path& file) {
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR +
                            "/tests/plot/dxf_readback.py '" + file.string() + "' 2>&1";
    std::vector<std::vector<std::string>> rows;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return rows;
    char buf[4096];
    while (fgets(buf, sizeof buf, p)) {
        std::string line(buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        rows.push_back(split(line, '|'));
    }
    pclose(p);
    return rows;
}

// "code\r\nvalue\r\n" as the file writes it.
std::string pair(int code, const std::string& value) {
    return " " + std::to_string(code) + " \r\n" + value + "\r\n";
}
} // namespace

TEST_F(Dxf, TinyListIsWrittenByteForByte) {
    z.xLine(0, 0, 1, -0.5, Palette16(12));
    z.xPset(0.25, 0.125, Palette16(10), true, 15.5);
    z.xCircle(-0.1, 0.2, 0.05, Palette16(1));
    z.Dati("texts are not exported", 0, 0);
    const fs::path file = dir / "tiny.dxf";
    EXPECT_EQ(z.DXF_Generate(file.string()), file.string());
    EXPECT_EQ(read(file), read(fs::path(TOLV_SOURCE_DIR) / "tests" / "plot" / "data" / "tiny.dxf"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Dxf, FixtureReadsBackStrictlyWithEveryEntityInPlace) {
    const double gPi = dial().gPi;
    const std::string degLayer = "+-20.15\xC2\xB0";
    z.xLine(0, 0, 1, -0.5, Palette16(12));
    z.xLine(-0.25, 0.125, 0.75, 0.3, RGB(255, 127, 39), 1, true, degLayer);
    z.xLine(-0.5, -0.25, 1.5, -0.25, 0x80FF, 1, true, "sys:page");
    z.xPset(0.3, 0.1, Palette16(10));
    z.xCircle(0.2, -0.3, 0.05, Palette16(3));
    z.xCircle(-0.1, 0.2, 0.08, Palette16(4), -1, 1, -0.5, -2);
    z.xCircle(0.4, 0.4, -0.06, Palette16(5), -1, 1, 0.3, 1.2);
    z.xCircle(0.1, 0.1, -0.02, Palette16(1));
    z.xBox(-0.3, -0.2, 0.9, 0.6, Palette16(3), false, true, "Quadro");
    z.xLine(0.1, 0.2, 0.3, 0.4, Palette16(6), 1, true, -23.445);
    z.xPlineStart("pl");
    z.xPLineVertex(0, 0, 2, "pl");
    z.xPLineVertex(0.5, 0, 2, "pl");
    z.xPLineVertex(0.5, 0.5, 2, "pl");
    z.xPlineEnd("pl");
    z.xLine(0, 0, 0.1, 0.1, 0, 0, true, "a<b>c/d\\e\"f:g;h?i*j|k=l`m");
    const fs::path file = dir / "fixture.dxf";
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());

    const double d = 180 / gPi;
    struct Want {
        std::string type, layer;
        int colour;
        std::vector<double> nums;
    } want[] = {
        {"LINE", "Line", 1, {0, 0, 0, 1000, 500, 0}},
        {"LINE", degLayer, 1, {-250, -125, 0, 750, -300, 0}},
        {"LINE", "sys_page", 1, {-500, 250, 0, 1500, 250, 0}},
        {"POINT", "Point", 7, {300, -100, 0}},
        {"CIRCLE", "Circle", 4, {200, 300, 50}},
        {"ARC", "Circle", 1, {-100, -200, 80, 0.5 * d, 2 * d}},
        {"ARC", "Circle", 6, {400, -400, 60, 0.3 * d + 180, 1.2 * d + 180}},
        {"CIRCLE", "Circle", 5, {100, -100, 20}},
        {"LINE", "Quadro", 4, {-300, 200, 0, 900, 200, 0}},
        {"LINE", "Quadro", 4, {900, 200, 0, 900, -600, 0}},
        {"LINE", "Quadro", 4, {900, -600, 0, -300, -600, 0}},
        {"LINE", "Quadro", 4, {-300, -600, 0, -300, 200, 0}},
        {"LINE", "-23.445", 2, {100, -200, 0, 300, -400, 0}},
        // Every inner vertex is written twice: each segment brings both its ends.
        {"POLYLINE", "pl", 4, {0, 0, 500, 0, 500, 0, 500, -500}},
        {"LINE", "a_b_c_d_e_f_g_h_i_j_k_l_m", 0, {0, 0, 0, 100, -100, 0}},
    };
    const auto rows = readBack(file);
    const size_t n = std::size(want);
    ASSERT_EQ(rows.size(), n + 2) << (rows.empty() ? "" : rows[0][0]);
    for (size_t i = 0; i < n; ++i) {
        const auto& r = rows[i];
        const Want& w = want[i];
        ASSERT_EQ(r.size(), 3 + w.nums.size()) << i << " " << r[0];
        EXPECT_EQ(r[0], w.type) << i;
        EXPECT_EQ(r[1], w.layer) << i;
        EXPECT_EQ(std::stoi(r[2]), w.colour) << i;
        for (size_t k = 0; k < w.nums.size(); ++k)
            EXPECT_NEAR(std::stod(r[3 + k]), w.nums[k], 1e-9 * (1 + std::fabs(w.nums[k]))) << i << " #" << k;
    }
    EXPECT_EQ(rows[n][0], "AUDIT");
    EXPECT_EQ(rows[n][1], "0"); // no audit error
    // The extents hold every entity, in the same millimetres.
    ASSERT_EQ(rows[n + 1].size(), 5u);
    EXPECT_DOUBLE_EQ(std::stod(rows[n + 1][1]), -500);
    EXPECT_DOUBLE_EQ(std::stod(rows[n + 1][2]), -600);
    EXPECT_DOUBLE_EQ(std::stod(rows[n + 1][3]), 1500);
    EXPECT_DOUBLE_EQ(std::stod(rows[n + 1][4]), 500);
    // "°" is the single byte B0 of Windows-1252; lines end in CR LF only.
    const std::string bytes = read(file);
    EXPECT_NE(bytes.find("+-20.15\xB0\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC2"), std::string::npos);
    for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        ASSERT_EQ(bytes[i - 1], '\r');
}

TEST_F(Dxf, ValuesPastTheLargestNumberInMillimetresAreLeftOutAndCounted) {
    // Points, circles and arcs with a value beyond what a drawing holds
    // (DxfLargestMm, 1e12 mm) are left out and counted: those that overflow
    // only once multiplied by 1000, and finite ones past the limit.
    z.xLine(0, 0, 1, -0.5, Palette16(12));
    z.xCircle(0.1, 0.1, 1e306, Palette16(3));
    z.xCircle(1e305, 0, 1e305, Palette16(3));                    // centre and radius fit, their sum does not
    z.xCircle(0.1, 0.1, -1e307, Palette16(5), -1, 1, 0.3, 1.2);  // an arc
    z.xCircle(0.1, 0.1, 1e10, Palette16(3));                     // 1e13 mm
    z.xCircle(2e9, 0.1, 0.1, Palette16(3));                      // its centre at 2e12 mm
    z.xCircle(0.1, 0.1, 1e9 + 1, Palette16(5), -1, 1, 0.3, 1.2); // an arc just past the limit
    z.xCircle(0.1, 0.1, 1e8, Palette16(3));                      // 1e11 mm: kept
    z.xLine(0, 0, 1e306, 0, Palette16(12));                      // a line is cut to the area instead
    const fs::path file = dir / "huge.dxf";
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
    EXPECT_EQ(z.DXF_LeftOut(), 6u);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("leaves out 6 elements"), std::string::npos) << host.messages[0];
    const std::string bytes = read(file);
    EXPECT_EQ(bytes.find("inf"), std::string::npos);
    EXPECT_EQ(bytes.find("nan"), std::string::npos);

    const auto rows = readBack(file);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"LINE", "Line", "1", "0.0", "0.0", "0.0", "1000.0", "500.0", "0.0"}));
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"CIRCLE", "Circle", "4", "100.0", "-100.0", "100000000000.0"}));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"LINE", "Line", "1", "0.0", "0.0", "0.0", "3500.0", "0.0", "0.0"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"AUDIT", "0"}));
    // The extents hold only what was written.
    EXPECT_EQ(rows[4], (std::vector<std::string>{"EXT", "-99999999900.0", "-100000000100.0", "100000000100.0",
                                                 "99999999900.0"}));

    // An area far out puts even what lies in it past the limit: its point and
    // the piece of its line are left out and counted too.
    z.Clear();
    host.messages.clear();
    z.ShiftX(-2e9);
    z.xPset(2e9 + 1, 0.1, Palette16(10));
    z.xLine(0, 0.1, 3e9, 0.1, Palette16(12));
    z.xCircle(2e9 + 1, 0.1, 0.5, Palette16(3));
    const std::string far = z.DXF_Text();
    EXPECT_EQ(z.DXF_LeftOut(), 3u);
    EXPECT_EQ(far.find("POINT"), std::string::npos);
    EXPECT_EQ(far.find("LINE"), std::string::npos);
}

// The ends of the first LINE of a DXF text, in millimetres.
std::optional<std::array<double, 4>> firstLine(const std::string& dxf) {
    const size_t at = dxf.find("\r\nLINE\r\n");
    if (at == std::string::npos) return std::nullopt;
    std::array<double, 4> v{};
    const int codes[] = {10, 20, 11, 21};
    for (int k = 0; k < 4; ++k) {
        const std::string code = " " + std::to_string(codes[k]) + " \r\n";
        const size_t c = dxf.find(code, at);
        if (c == std::string::npos) return std::nullopt;
        v[size_t(k)] = std::stod(dxf.substr(c + code.size()));
    }
    return v;
}

// Lines are written as the screen shows them: cut to the drawing area, left
// out when no part lies in it, each keeping its direction. The screen's own
// drawing is the oracle, with the axes inverted and without.
TEST_F(Dxf, LinesAreCutToTheAreaAsTheScreenShowsThem) {
    z.QuadranteL(2); // x from -0.5 m to 1.5 m, y from -0.25 m to 0.75 m
    z.QuadranteH(1);
    z.ShiftX(0.5);
    z.ShiftY(0.25);
    const struct {
        double x1, y1, x2, y2;
    } lines[] = {
        {0, 0, 1, 0.5},                 // inside: whole
        {1, 0, 3, 0.5},                 // out through the right border
        {-1, 0.5, 2, 0.25},             // through the left and the right border
        {0.2, -3, 0.4, 3},              // through the top and the bottom
        {2, 0, 3, 0.5},                 // wholly outside: not written
        {-1e306, 0.1, 1e306, 0.1},      // across the whole area from far away
        {0, 0, 1e305, 1e305},           // from inside out to the far corner side
        {1e300, 1e300, -1e300, -1e300}, // from far out, through the area, to far out
    };
    size_t written = 0;
    for (const double inv : {1.0, -1.0}) {
        for (size_t i = 0; i < std::size(lines); ++i) {
            SCOPED_TRACE(std::to_string(inv) + " line " + std::to_string(i));
            const auto& l = lines[i];
            z.Clear();
            z.InvX = inv;
            screen.calls.clear();
            z.xLine(l.x1, l.y1, l.x2, l.y2, Palette16(12));
            const auto shown = screen.only('L');
            const auto mm = firstLine(z.DXF_Text());
            ASSERT_EQ(mm.has_value(), shown.size() == 1);
            if (!mm) continue;
            ++written;
            // Millimetres, y up, back to the screen's device units.
            const double ax = dx((*mm)[0] / 1000), ay = dy(-(*mm)[1] / 1000);
            const double bx = dx((*mm)[2] / 1000), by = dy(-(*mm)[3] / 1000);
            const auto& c = shown[0];
            const double tol = 1e-6 * sf();
            const bool same = std::fabs(ax - c.x1) < tol && std::fabs(ay - c.y1) < tol &&
                              std::fabs(bx - c.x2) < tol && std::fabs(by - c.y2) < tol;
            const bool swapped = std::fabs(ax - c.x2) < tol && std::fabs(ay - c.y2) < tol &&
                                 std::fabs(bx - c.x1) < tol && std::fabs(by - c.y1) < tol;
            EXPECT_TRUE(same || swapped) << ax << "," << ay << " " << bx << "," << by << " vs " << c.x1 << ","
                                         << c.y1 << " " << c.x2 << "," << c.y2;
            // It runs the way the recorded line runs (mirrored when inverted; y up).
            const double ddx = ((*mm)[2] - (*mm)[0]) * inv, ddy = -((*mm)[3] - (*mm)[1]);
            EXPECT_GT(ddx * (l.x2 - l.x1) + ddy * (l.y2 - l.y1), 0);
        }
    }
    EXPECT_EQ(written, 13u); // of 16: one line misses the area upright, two mirrored

    // All of them in one file: it reads back strictly and its extents stay in the area.
    z.Clear();
    for (const auto& l : lines) z.xLine(l.x1, l.y1, l.x2, l.y2, Palette16(12));
    const fs::path file = dir / "cut.dxf";
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
    const auto all = readBack(file);
    ASSERT_EQ(all.size(), 7u + 2);
    EXPECT_EQ(all[7], (std::vector<std::string>{"AUDIT", "0"}));
    ASSERT_EQ(all[8].size(), 5u);
    EXPECT_GE(std::stod(all[8][1]), -500);
    EXPECT_GE(std::stod(all[8][2]), -750);
    EXPECT_LE(std::stod(all[8][3]), 1500);
    EXPECT_LE(std::stod(all[8][4]), 250);
    // Seven of the eight lines reach past the area: the export says so.
    EXPECT_EQ(host.messages, std::vector<std::string>{"The DXF file " + file.string() +
                                                      " holds the drawing area only: 7 lines were cut or left out "
                                                      "at its edge. Move the origin with Axes to export the rest."});

    // A box's sides are cut the same way: the side off the area goes.
    z.Clear();
    z.xBox(-1, -0.1, 1, 0.5, Palette16(3), false, true, "Quadro");
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
    const auto rows = readBack(file);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"LINE", "Quadro", "4", "-500.0", "100.0", "0.0", "1000.0",
                                                 "100.0", "0.0"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"LINE", "Quadro", "4", "1000.0", "100.0", "0.0", "1000.0",
                                                 "-500.0", "0.0"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"LINE", "Quadro", "4", "1000.0", "-500.0", "0.0", "-500.0",
                                                 "-500.0", "0.0"}));
    EXPECT_EQ(z.DXF_Cut(), 3u); // two sides cut, one left out
}

// What the export counts as cut: exactly the lines (and polyline pieces) the
// file does not hold whole, the axis inversion applied first. Points, circles
// and arcs are written whole wherever they lie, and are not counted.
TEST_F(Dxf, TheExportCountsTheLinesItDidNotWriteWhole) {
    z.QuadranteL(2); // x from -0.5 m to 1.5 m, y from -0.25 m to 0.75 m
    z.QuadranteH(1);
    z.ShiftX(0.5);
    z.ShiftY(0.25);
    const struct {
        const char* what;
        double x1, y1, x2, y2, invX;
        bool counted;
    } lines[] = {
        {"inside", 0, 0, 1, 0.5, 1, false},
        {"an end on the border", -0.5, 0.1, 1, 0.5, 1, false},
        {"out through the right border", 1, 0, 3, 0.5, 1, true},
        {"through the top and the bottom", 0.2, -3, 0.4, 3, 1, true},
        {"wholly beyond", 2, 0, 3, 0.5, 1, true},
        {"beyond until mirrored", -1.2, 0, -0.8, 0.5, -1, false},
        {"inside until mirrored", 0.8, 0, 1.2, 0.5, -1, true},
        {"no length, inside: shown nowhere, so left out", 0.3, 0.3, 0.3, 0.3, 1, true},
        {"an end a hair past the border", 0, 0, 1.5 + 1e-12, 0.5, 1, true},
        {"no length, beyond", 3, 0.3, 3, 0.3, 1, true},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.what);
        z.Clear();
        z.InvX = l.invX;
        z.xLine(l.x1, l.y1, l.x2, l.y2, Palette16(12));
        const auto mm = firstLine(z.DXF_Text());
        EXPECT_EQ(z.DXF_Cut(), l.counted ? 1u : 0u);
        // Not counted: written whole, with its own ends.
        if (!l.counted) {
            ASSERT_TRUE(mm.has_value());
            EXPECT_NEAR((*mm)[0], l.x1 * l.invX * 1000, 1e-6);
            EXPECT_NEAR((*mm)[1], -l.y1 * 1000, 1e-6);
            EXPECT_NEAR((*mm)[2], l.x2 * l.invX * 1000, 1e-6);
            EXPECT_NEAR((*mm)[3], -l.y2 * 1000, 1e-6);
        }
    }
    z.InvX = 1;

    // A polyline: its pieces beyond the area are counted one by one.
    z.Clear();
    z.xPlineStart("pl");
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}, {3.0, 0.5}})
        z.xPLineVertex(x, y, 2, "pl");
    z.xPlineEnd("pl");
    z.DXF_Text();
    EXPECT_EQ(z.DXF_Cut(), 3u);

    // Circles and arcs far beyond the area are written whole, and the export
    // says nothing of them.
    z.Clear();
    z.xCircle(10, 0, 1, Palette16(3));
    z.xCircle(-10, 5, 2, Palette16(5), -1, 1, 0.3, 1.2);
    host.messages.clear();
    const fs::path file = dir / "circles.dxf";
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
    EXPECT_EQ(z.DXF_Cut(), 0u);
    EXPECT_TRUE(host.messages.empty());
    const auto rows = readBack(file);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"CIRCLE", "Circle", "4", "10000.0", "0.0", "1000.0"}));
    ASSERT_GE(rows[1].size(), 6u);
    EXPECT_EQ(rows[1][0], "ARC");
    EXPECT_EQ(rows[1][5], "2000.0");
}

// One line cut, a hair past the border, among lines written whole (one
// ending exactly on the border): the message names one line in the singular,
// and the file, read back by ezdxf, holds the cut piece and the others whole.
TEST_F(Dxf, OneLineCutAHairPastTheBorderIsCountedInTheSingular) {
    z.QuadranteL(2); // x from -0.5 m to 1.5 m, y from -0.25 m to 0.75 m
    z.QuadranteH(1);
    z.ShiftX(0.5);
    z.ShiftY(0.25);
    const double past = 1.5 + 1e-12;
    ASSERT_GT(past, 1.5);
    z.xLine(0, 0, 1, 0.5, Palette16(12));
    z.xLine(-0.5, 0.1, 1.5, 0.1, Palette16(12)); // from border to border
    z.xLine(0, 0.2, past, 0.2, Palette16(12));
    const fs::path file = dir / "one.dxf";
    host.messages.clear();
    ASSERT_EQ(z.DXF_Generate(file.string()), file.string());
    EXPECT_EQ(z.DXF_Cut(), 1u);
    EXPECT_EQ(host.messages, std::vector<std::string>{"The DXF file " + file.string() +
                                                      " holds the drawing area only: 1 line was cut or left out "
                                                      "at its edge. Move the origin with Axes to export the rest."});
    const auto rows = readBack(file);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<std::vector<double>> want = {
        {0, 0, 1000, -500}, {-500, -100, 1500, -100}, {0, -200, 1500, -200}};
    for (size_t k = 0; k < want.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 9u) << k;
        EXPECT_EQ(rows[k][0], "LINE") << k;
        const double got[] = {std::stod(rows[k][3]), std::stod(rows[k][4]), std::stod(rows[k][6]),
                              std::stod(rows[k][7])};
        for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[k][c], 1e-9) << k << " #" << c;
        if (k == 2) {
            EXPECT_LE(got[2], 1500.0); // the piece ends at the border, not past it
        }
    }
    EXPECT_EQ(rows[3], (std::vector<std::string>{"AUDIT", "0"}));
}

TEST_F(Dxf, EmptyListGivesHeaderAndEmptyEntities) {
    const std::string t = z.DXF_Text();
    EXPECT_EQ(t.substr(0, 45), " 999 \r\nDXF creato da DaZire Pelu production\r\n");
    const std::string tail = pair(0, "SECTION") + pair(2, "ENTITIES") + pair(0, "ENDSEC") + pair(0, "EOF");
    ASSERT_GE(t.size(), tail.size());
    EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
    EXPECT_NE(t.find(pair(9, "$EXTMIN") + pair(10, "0") + pair(20, "0") + pair(30, "0")), std::string::npos);
}

TEST_F(Dxf, InversionAppliesOnceAndExportChangesNothing) {
    z.xLine(0, 0, 1, -0.5, Palette16(12));
    z.xCircle(0.1, 0.1, 0.1, 1, -1, 1, 0, dial().gPi / 2);
    const std::string plain = z.DXF_Text();
    EXPECT_NE(plain.find(pair(11, "1000") + pair(21, "500")), std::string::npos);
    EXPECT_NE(plain.find(pair(50, "0") + pair(51, "90")), std::string::npos);
    z.InvX = -1;
    screen.calls.clear();
    const std::string inverted = z.DXF_Text();
    EXPECT_NE(inverted.find(pair(11, "-1000") + pair(21, "500")), std::string::npos);
    EXPECT_NE(inverted.find(pair(10, "-100") + pair(20, "-100")), std::string::npos);
    EXPECT_EQ(z.DXF_Text(), inverted); // twice, the same file
    EXPECT_TRUE(screen.calls.empty()); // the picture is untouched
    EXPECT_EQ(z.LineRecords()[0].X2, 1);
    EXPECT_EQ(z.DrawKinds(), "LC");
}

TEST_F(Dxf, NumbersIgnoreTheUsersLocale) {
    setLocaleDecimalSeparator(',');
    z.xLine(0.0078125, -0.5, 1e-12, 1, 0);
    z.xPset(0.25, 0, 0);
    const std::string t = z.DXF_Text();
    setLocaleDecimalSeparator('.');
    EXPECT_NE(t.find(pair(10, "7.8125") + pair(20, "500")), std::string::npos) << t;
    EXPECT_EQ(t.find(','), std::string::npos);
    EXPECT_NE(t.find(pair(10, "250") + pair(20, "0")), std::string::npos); // y = -0 is written as 0
    EXPECT_NE(t.find(pair(11, "1e-09") + pair(21, "-1000")), std::string::npos);
}

TEST(PlotDxfColours, PaletteMapsToDxfColours) {
    const int dxf[16] = {0, 5, 3, 4, 1, 6, 2, 7, 8, 5, 7, 4, 1, 6, 2, 7};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(daZire::DXF_QbColorConverter(Palette16(i)), dxf[i]) << i;
    EXPECT_EQ(daZire::DXF_QbColorConverter(RGB(255, 127, 39)), RGB(255, 127, 39)); // passed on, written as 1
    EXPECT_EQ(daZire::DXF_QbColorConverter(200), 200);
}

TEST_F(Dxf, ColoursAboveTwoHundredFiftyFiveAreWrittenAsOne) {
    gOptions().IXMultiColor(false); // monochrome on black: every colour is white
    z.xLine(0, 0, 1, 0, Colore(4));
    gOptions() = clsOptions();
    z.xLine(0, 0, 1, 0, RGB(255, 127, 39));
    z.xLine(0, 0, 1, 0, 255);
    z.xLine(0, 0, 1, 0, 256);
    const std::string t = z.DXF_Text();
    std::vector<std::string> colours;
    for (size_t i = t.find(" 62 \r\n"); i != std::string::npos; i = t.find(" 62 \r\n", i + 1))
        colours.push_back(t.substr(i + 6, t.find("\r\n", i + 6) - i - 6));
    EXPECT_EQ(colours, (std::vector<std::string>{" 7 ", " 1 ", " 1 ", " 1 "}));
}

TEST(PlotDxfNames, DefaultNameHasNoSeparatorsOrLeadingZeros) {
    EXPECT_EQ(daZire::DXF_DefaultName(2026, 3, 5, 9, 7, 3), "DXF202635973");
    EXPECT_EQ(daZire::DXF_DefaultName(2026, 12, 31, 23, 59, 58), "DXF20261231235958");
    EXPECT_EQ(daZire::DXF_LayerName(""), "0");
    EXPECT_EQ(daZire::DXF_LayerName("oreastro"), "oreastro");
}

TEST_F(Dxf, SaveDialogOffersTheDatedName) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900, tm.tm_mon = 2, tm.tm_mday = 5, tm.tm_hour = 9, tm.tm_min = 7, tm.tm_sec = 3;
    tm.tm_isdst = -1;
    host.wall = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    z.xLine(0, 0, 1, 0, 1);
    const fs::path file = dir / "chosen.dxf";
    host.fileAnswers = {file.string(), std::nullopt, std::string("   ")};
    EXPECT_EQ(z.DXF_Generate(), file.string());
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].defaultName, "DXF202635973");
    EXPECT_EQ(host.fileDialogs[0].defaultExt, "dxf");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(z.DXF_Generate(), ""); // cancelled
    EXPECT_EQ(z.DXF_Generate(), ""); // a blank name
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Dxf, WriteFailureLeavesNoFileAndSaysWhy) {
    z.xLine(0, 0, 1, 0, 1);
    const fs::path missing = dir / "no such folder" / "a.dxf";
    EXPECT_EQ(z.DXF_Generate(missing.string()), "");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(missing.string()), std::string::npos);
    EXPECT_NE(host.messages[0].find("No such file"), std::string::npos);
    EXPECT_FALSE(fs::exists(missing));

    // A name taken by a folder: the folder stays, and no half-written file is left beside it.
    const fs::path taken = dir / "taken.dxf";
    fs::create_directories(taken / "inner");
    EXPECT_EQ(z.DXF_Generate(taken.string()), "");
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(fs::is_directory(taken / "inner"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);

    // A good name afterwards gets the whole file.
    const fs::path good = dir / "good.dxf";
    ASSERT_EQ(z.DXF_Generate(good.string()), good.string());
    EXPECT_EQ(read(good), z.DXF_Text());
}
