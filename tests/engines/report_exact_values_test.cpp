// Exact typed values in the report's tables and the tools' texts: on the
// equator every Italic and Babylonian line is an ordinary hour line, and a
// value at infinity prints as the word the tables use for it.
#include "panel_report_support.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The panel Run, its plot cleared after it unless `keepRun`.
void setUp(WholeProgram& p, const char* menu, const Boxes& boxes, const std::vector<std::string>& ticks,
           bool keepRun = false) {
    setPanel(p, menu, boxes, ticks);
    p.window.cmd("cmdRun").click();
    if (!keepRun) p.zire->Clear();
}

// The rows (split in words) that follow the first line starting with
// `header` from `from` on, up to the first line that is not a row.
std::vector<std::vector<std::string>> rowsAfter(const std::vector<std::string>& report, const std::string& header,
                                                size_t from = 0) {
    std::vector<std::vector<std::string>> rows;
    size_t k = from;
    while (k < report.size() && report[k].rfind(header, 0) != 0) ++k;
    EXPECT_LT(k, report.size()) << header;
    for (++k; k < report.size(); ++k) {
        const auto w = words(report[k]);
        if (w.empty() || !(std::isdigit(static_cast<unsigned char>(w[0][0])) || w[0][0] == '-')) break;
        rows.push_back(w);
    }
    return rows;
}
size_t lineIndex(const std::vector<std::string>& report, const std::string& start, size_t from = 0) {
    while (from < report.size() && report[from].rfind(start, 0) != 0) ++from;
    return from;
}

const char* const kFrameHeader = " h             x            y           y            x";

// On the equator the sun rises at six and sets at eighteen on every day: the
// line of Italic hour i is the hour line of i - 6 o'clock, that of Babylonian
// hour b the hour line of b + 6. Each cell of those tables is the cell of the
// same report's frame crossings of the hour lines at that hour (rounded to
// three decimals where that table cuts at four), "none" where it says none,
// whichever way the wall faces, on the vertical and the flat dial.
TEST(ReportExactValues, ItalicAndBabylonianLinesOnTheEquatorAreHourLines) {
    const std::vector<double> decls = {0, 180, -180, 90, -90, 179.9999, -0.0001, 37.5, -120, 150.25};
    int cells = 0, shadowCells = 0;
    for (const char* menu : {"mnuVertSph", "mnuUni"})
        for (const double D : decls)
            for (const bool babylonian : {false, true}) {
                SCOPED_TRACE(testing::Message() << menu << " D " << D << (babylonian ? " Babylonian" : " Italic"));
                std::vector<std::string> ticks = {"ckFunction"};
                if (babylonian) ticks.push_back("ck_babiloniche");
                const auto report = panelDataReport(menu,
                                               {{"txtLAT", "0"},
                                                {"txtDecl", NumToText(D)},
                                                {"txtReclinZ", "0"},
                                                {"TxtStilo", "0.2"},
                                                {"txtLON", "-4"},
                                                {"TxtFuso", "0"},
                                                {"TxtHour", "4"},
                                                {"x1txt", "-0.545"},
                                                {"x2txt", "0.688"},
                                                {"y1txt", "0.022"},
                                                {"y2txt", "-0.786"}},
                                               ticks);
                const size_t frame = lineIndex(report, kFrameHeader);
                const size_t italic = lineIndex(report, babylonian ? "Babylonic Hour" : "Italic Hour", frame);
                ASSERT_LT(italic, report.size());
                for (int pass = 0; pass < 2; ++pass) {
                    // The second pass follows a blank line (and, save on a
                    // wall facing due east or west, the header again).
                    const size_t perPass = 65;
                    size_t from = frame + 1 + pass * (perPass + 1);
                    while (from < report.size() && !std::isdigit(static_cast<unsigned char>(report[from][0]))) ++from;
                    const auto passRows = rowsAfter(report, "", from - 1);
                    ASSERT_EQ(passRows.size(), perPass);
                    const auto lineRows = rowsAfter(report, pass == 0 ? "h            x1" : "h            x2", italic);
                    ASSERT_EQ(lineRows.size(), 48u);
                    for (const auto& row : lineRows) {
                        ASSERT_EQ(row.size(), 5u);
                        const double label = std::strtod(row[0].c_str(), nullptr);
                        const double T = babylonian ? label + 6 : label - 6;
                        const auto at = std::find_if(passRows.begin(), passRows.end(), [&](const auto& r) {
                            return std::abs(std::strtod(r[0].c_str(), nullptr) - T) < 1e-9;
                        });
                        ASSERT_NE(at, passRows.end()) << "hour " << T;
                        const auto& want = *at;
                        ASSERT_GE(want.size(), 5u);
                        // The same line through the shadows of that hour
                        // at declinations +20 and -20, where they are finite.
                        const sungeo::Plane wall(D, 0);
                        const auto a = wall.shadow(sungeo::sunVector(0, 15 * (T - 12), 20), 0.2);
                        const auto b = wall.shadow(sungeo::sunVector(0, 15 * (T - 12), -20), 0.2);
                        const double X = pass == 0 ? -0.545 : 0.688, Y = pass == 0 ? 0.022 : -0.786;
                        const double shadowCell[5] = {0, 0, a[1] + (X - a[0]) * (b[1] - a[1]) / (b[0] - a[0]), 0,
                                                      a[0] + (Y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])};
                        for (size_t f = 1; f < 5; ++f, ++cells) {
                            if (want[f] == "none" || row[f] == "none") {
                                EXPECT_EQ(row[f], want[f]) << "row " << row[0] << " field " << f;
                                continue;
                            }
                            const double v = std::strtod(row[f].c_str(), nullptr);
                            EXPECT_NEAR(v, std::strtod(want[f].c_str(), nullptr), 0.5e-3 + 1.01e-4)
                                << "row " << row[0] << " field " << f;
                            if ((f == 2 || f == 4) && std::abs(shadowCell[f]) < 1e3) {
                                EXPECT_NEAR(v, shadowCell[f], 0.5e-3 + 1e-6 * std::abs(v)) << "row " << row[0] << " field " << f;
                                ++shadowCells;
                            }
                        }
                    }
                }
                // The row the fault showed, as the walls either side print it.
                if (std::abs(D) == 180 && !babylonian) {
                    const auto first = rowsAfter(report, "h            x1", italic);
                    ASSERT_GT(first.size(), 1u);
                    EXPECT_EQ(first[1], (std::vector<std::string>{"12.25", "-0.545", "0.036", "0.022", "-0.336"}));
                }
            }
    EXPECT_GT(cells, 7000);
    EXPECT_GT(shadowCells, 2500);
}

// The hour tables' distances under "delta = ±0" on the equator's own plane
// (latitude 0 facing due south or north): the curves of declination 0 are the
// equinoctial line, at infinity, where every other such curve is a circle of
// radius L cot(delta) about the foot, growing without bound as delta goes to
// 0, the summer and the winter one together.
TEST(ReportExactValues, CurvesOfDeclinationZeroOnTheEquatorsPlaneAreAtInfinity) {
    const double L = 0.15;
    for (const char* menu : {"mnuVertSph", "mnuUni"})
        for (const char* D : {"0", "180", "-180"}) {
            auto table = [&](const char* delta) {
                const auto report = panelDataReport(menu,
                                               {{"txtLAT", "0"},
                                                {"txtDecl", D},
                                                {"txtReclinZ", "0"},
                                                {"TxtStilo", NumToText(L)},
                                                {"txtLON", "-4"},
                                                {"TxtFuso", "2"},
                                                {"TxtHour", "2"},
                                                {"txtLineofdeclination", delta},
                                                {"x1txt", "-0.5"},
                                                {"x2txt", "0.5"},
                                                {"y1txt", "0.3"},
                                                {"y2txt", "-0.6"}},
                                               {"ckFunction"});
                return rowsAfter(report, "  h         c-ss", lineIndex(report, "  delta = "));
            };
            SCOPED_TRACE(testing::Message() << menu << " D " << D);
            const auto exact = table("0"), beside = table("0.0001");
            ASSERT_EQ(exact.size(), 33u);
            ASSERT_EQ(beside.size(), 33u);
            const double radius = L / std::tan(1e-4 * std::acos(-1.0) / 180);
            for (size_t r = 0; r < exact.size(); ++r) {
                SCOPED_TRACE(exact[r][0]);
                ASSERT_EQ(exact[r].size(), 7u);
                ASSERT_EQ(beside[r].size(), 7u);
                const bool sixOClock = exact[r][0] == "06.00" || exact[r][0] == "18.00";
                for (size_t f : {1, 2}) {
                    EXPECT_EQ(exact[r][f], "infinite");
                    // The stored pi leaves the summer and the winter circle
                    // some 1e-4 of their radius apart there.
                    if (!sixOClock) {
                        EXPECT_NEAR(std::strtod(beside[r][f].c_str(), nullptr), radius, 1e-3 * radius);
                    }
                }
                EXPECT_EQ(exact[r][3], "0");
                for (size_t f : {4, 5, 6}) EXPECT_EQ(exact[r][f], "infinite");
            }
        }
}

// The tool "P" with the typed sun exactly in the dial's plane: its shadow
// lies at infinity, no mark is placed, and both coordinates print as infinite
// (a point at infinity has no single abscissa or ordinate); the suns either
// side of the plane put their points far out on opposite sides.
TEST(ReportExactValues, OptionalPointOfASunInThePlaneIsAtInfinity) {
    struct Case {
        const char* menu;
        const char *lat, *decl, *L, *lon, *zone, *hourAngle, *delta;
        const char *x, *y;              // the neighbours' coordinates: "far" out, or "0"
        const char* box;                // the box the neighbours differ in
        double below, above;            // its values either side
    };
    const Case cases[] = {
        // A wall facing due west at 45: the meridian's plane, the sun at noon in it.
        {"mnuVertSph", "45", "90", "0.12", "-4.3", "-1", "-4.3", "10", "far", "far", "txtAO", -4.3001, -4.2999},
        {"mnuUni", "45", "90", "0.12", "-4.3", "-1", "-4.3", "10", "far", "far", "txtAO", -4.3001, -4.2999},
        // The equator's own plane and the sun on the equator: straight down
        // at noon, where the neighbours' shadows stay on the upright through
        // the foot (those of the hour angles beside it stay in the plane).
        {"mnuVertSph", "0", "0", "0.12", "-4.3", "-1", "-4.3", "0", "0", "far", "txtDelta", -0.0001, 0.0001},
        {"mnuUni", "0", "0", "0.12", "-4.3", "-1", "-4.3", "0", "0", "far", "txtDelta", -0.0001, 0.0001},
        {"mnuVertSph", "0", "0", "0.12", "-4.3", "-1", "25.7", "0", "far", "far", "txtDelta", -0.0001, 0.0001},
        {"mnuUni", "0", "180", "0.12", "0", "0", "-40", "0", "far", "far", "txtDelta", -0.0001, 0.0001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.menu << " lat " << c.lat << " D " << c.decl << " HA " << c.hourAngle
                                        << " delta " << c.delta);
        auto press = [&](const char* box, const std::string& value) {
            WholeProgram p;
            setUp(p,
                  c.menu,
                  {{"txtLAT", c.lat},
                   {"txtDecl", c.decl},
                   {"txtReclinZ", "0"},
                   {"TxtStilo", c.L},
                   {"txtLON", c.lon},
                   {"TxtFuso", c.zone},
                   {"txtAO", c.hourAngle},
                   {"txtDelta", c.delta}},
                  {});
            if (box) p.window.txt(box).setText(value);
            p.window.opt("Option_P").click();
            return std::make_pair(plotTexts(*p.zire), p.zire->ShapeRecords().size() + p.zire->LineRecords().size());
        };
        const auto [exact, marks] = press(nullptr, "");
        const std::string want = " x, y infinite infinite";
        EXPECT_EQ(std::count_if(exact.begin(), exact.end(), [](const std::string& t) { return t.rfind(" x, y", 0) == 0; }),
                  1);
        EXPECT_NE(std::find_if(exact.begin(), exact.end(), [&](const std::string& t) { return t.rfind(want, 0) == 0; }),
                  exact.end());
        EXPECT_EQ(marks, 0u);
        // Either side: points far out, on opposite sides of the foot.
        std::vector<std::vector<double>> sides;
        for (const double v : {c.below, c.above}) {
            const auto [t, m] = press(c.box, NumToText(v));
            EXPECT_GT(m, 0u);
            const auto line = std::find_if(t.begin(), t.end(), [](const std::string& s) { return s.rfind(" x, y ", 0) == 0; });
            ASSERT_NE(line, t.end());
            const auto w = words(line->substr(6));
            ASSERT_EQ(w.size(), 2u);
            sides.push_back({std::strtod(w[0].c_str(), nullptr), std::strtod(w[1].c_str(), nullptr)});
        }
        for (int k = 0; k < 2; ++k) {
            const double a = sides[0][k], b = sides[1][k];
            if (std::string(k == 0 ? c.x : c.y) == "far") {
                EXPECT_GT(std::abs(a), 1e4);
                EXPECT_LT(a * b, 0);
            } else {
                EXPECT_LT(std::abs(a) + std::abs(b), 1e-3);
            }
        }
    }
}

// The conical gnomon at the pole: its style lies along the wall, and the
// eccentricity cos e / cos(latitude) of its trace grows without bound as the
// latitude goes to 90.
TEST(ReportExactValues, ConicalGnomonAtThePoleHasAnInfiniteEccentricity) {
    auto ecc = [](const std::string& lat, const char* D) {
        WholeProgram p;
        setUp(p, "mnuVertSph",
              {{"txtLAT", lat}, {"txtDecl", D}, {"TxtStilo", "0.1"}, {"txtLON", "0"}, {"TxtFuso", "0"}}, {"CkConic"},
              true);
        std::string found;
        for (const std::string& t : plotTexts(*p.zire))
            if (t.rfind("ecc. ", 0) == 0) {
                EXPECT_TRUE(found.empty()) << t;
                found = t.substr(5);
            }
        return found;
    };
    for (const char* D : {"0", "30", "-135", "180"}) {
        SCOPED_TRACE(testing::Message() << "D " << D);
        EXPECT_EQ(ecc("90", D), "infinite");
        // cos e / cos(latitude) with the style a hair off the wall (the
        // stored pi shifts cos(latitude) by 2e-10 there).
        const double near = std::strtod(ecc("89.9999", D).c_str(), nullptr);
        const double nearer = std::strtod(ecc("89.99999", D).c_str(), nullptr);
        const double want = 1 / std::sin(1e-4 * std::acos(-1.0) / 180);
        EXPECT_NEAR(near, want, 2e-4 * want);
        EXPECT_GT(nearer, 9 * near);
    }
}

// A flat plate a hair from facing due south, tilted a hair: the equivalent
// wall's cosine of declination is a hair from 1 and its rounding may overshoot
// it. The report goes on to its end as the plates a hair either side do, line
// for line, the equivalent place a hair from the plate's own latitude.
TEST(ReportExactValues, PlateAHairFromDueSouthReportsToTheEnd) {
    auto report = [](const std::string& D, const std::string& Z) {
        return panelDataReport("mnuUni",
                               {{"txtLAT", "45"}, {"txtDecl", D}, {"txtReclinZ", Z}, {"TxtStilo", "0.2"}}, {});
    };
    // The labels, numbers left out.
    auto labels = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.substr(0, l.find_first_of("-0123456789\u00B1")));
        return out;
    };
    for (const char* D : {"-0.0001", "0.0001"}) {
        SCOPED_TRACE(D);
        const auto lines = report(D, "-0.0001");
        const auto beside = report(D, "-0.0002");
        EXPECT_EQ(labels(lines), labels(beside));
        EXPECT_EQ(lines.size(), beside.size());
        const size_t f1 = lineIndex(lines, "latitude f1 =  ");
        ASSERT_LT(f1, lines.size());
        EXPECT_EQ(lines[f1], "latitude f1 =  44.9999\u00B0");
        // The equivalent wall turns some 1e-4 degrees from due south, which
        // its cosine a hair from 1 resolves no finer than on the plates beside.
        ASSERT_EQ(lines[f1 + 1].rfind("declination d1 =  ", 0), 0u);
        EXPECT_LT(std::abs(std::strtod(lines[f1 + 1].c_str() + 18, nullptr)), 1e-3) << lines[f1 + 1];
        EXPECT_LT(lineIndex(lines, "Sun on dial at "), lines.size());
    }
}

// A plate square to the polar axis (latitude 45, facing due south, tilted 45
// degrees forward: the equatorial plate's lower face) reports from its first
// line to its end, as the plates a hair either side do, line for line.
TEST(ReportExactValues, EquatorialPlateReportsAsThePlatesBesideIt) {
    auto report = [](const std::string& Z) {
        return panelDataReport("mnuUni",
                               {{"txtLAT", "45"}, {"txtDecl", "0"}, {"txtReclinZ", Z}, {"TxtStilo", "0.2"}}, {});
    };
    auto labels = [](const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& l : lines) out.push_back(l.substr(0, l.find_first_of("-0123456789\u00B1")));
        return out;
    };
    const auto lines = report("-45");
    for (const char* Z : {"-44.9999", "-45.0001"}) {
        SCOPED_TRACE(Z);
        const auto beside = report(Z);
        EXPECT_EQ(labels(lines), labels(beside));
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("DATA:", 0), 0u);
    EXPECT_GT(lines.size(), 40u);
}

} // namespace
