// Values that are infinite print as words, as the other lines and tables print
// them, never as the huge number the stored pi leaves, nor as a number an
// earlier Run left behind.
#include "panel_report_support.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The line that starts with `label`, or "" when there is none.
std::string lineOf(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines)
        if (l.rfind(label, 0) == 0) return l;
    return "";
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

TEST(InfiniteValues, FlatPlateTurnedByAHalfTurnReportsAsTypedUpright) {
    // A plate facing due east turned over by a half turn is the wall facing
    // due west, upside down. Its style lies parallel to it: the triangle, the
    // centre, the substyle's hour and the equivalent horizontal dial print as
    // the upright wall's do, and so do the day and the sun's passes, at the
    // pole too (where the report goes on past the plate's lines).
    struct Case {
        const char *lat, *decl, *tilt, *uprightDecl;
    } cases[] = {{"45.3", "-90", "-180", "90"}, {"45.3", "-90", "180", "90"}, {"45.3", "90", "-180", "-90"},
                 {"45.3", "90", "180", "-90"},  {"90", "-90", "180", "90"},    {"90", "-90", "-180", "90"},
                 {"90", "90", "180", "-90"},    {"90", "30", "180", "-150"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "latitude " << c.lat << ", D " << c.decl << ", Z " << c.tilt);
        const Boxes place = {{"txtLAT", c.lat}, {"TxtStilo", "0.1"}, {"txtLON", "-5.9164"}, {"TxtFuso", "0"}};
        Boxes turnedBoxes = place, uprightBoxes = place;
        turnedBoxes.insert(turnedBoxes.end(), {{"txtDecl", c.decl}, {"txtReclinZ", c.tilt}});
        uprightBoxes.insert(uprightBoxes.end(), {{"txtDecl", c.uprightDecl}, {"txtReclinZ", "0"}});
        const auto turned = panelDataReport("mnuUni", turnedBoxes, {});
        const auto upright = panelDataReport("mnuUni", uprightBoxes, {});
        for (const char* label : {"Style: hypotenuse", "Distance Foot Center", "Style elevation", "Substyle distance",
                                  "Center coordinates", "Angle between max slope line and noon", "substyle hour angle",
                                  "Substyle hour", "Corrected in longitude", "vertical hour",
                                  "substyle longitude", "Latitude f0"}) {
            // The substyle distance is measured on each face's own vertical:
            // at the pole the upright wall turned north has its substyle
            // running down from the foot (180, as the latitudes beside the
            // pole give it), the plate turned over the same line up its face.
            if (std::string(label) == "Substyle distance" && std::fabs(std::stod(c.uprightDecl)) > 90) {
                EXPECT_EQ(lineOf(turned, label), "Substyle distance  : -0.00001\u00B0");
                EXPECT_EQ(lineOf(upright, label), "Substyle distance  : 179.99999\u00B0");
                continue;
            }
            const std::string t = lineOf(turned, label);
            EXPECT_FALSE(t.empty()) << label;
            EXPECT_EQ(t, lineOf(upright, label));
        }
        // The equivalent horizontal dial, and everything from the day lengths on.
        auto from = [](const std::vector<std::string>& r, const std::string& label, size_t count) {
            auto at = std::find_if(r.begin(), r.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
            return std::vector<std::string>(at, r.end() - at < long(count) ? r.end() : at + count);
        };
        EXPECT_EQ(from(turned, "Equivalent horizontal dial", 5), from(upright, "Equivalent horizontal dial", 5));
        const auto days = from(upright, "Shortest day", upright.size());
        EXPECT_GT(days.size(), 5u);
        EXPECT_EQ(from(turned, "Shortest day", turned.size()), days);
        // The substyle's hour is that of the plane's normal: due west is the
        // six o'clock hour circle, exactly, as are the walls a hair either side.
        const sungeo::Plane wall(std::stod(c.uprightDecl), 0);
        const double normalHour = sungeo::sunPlace(wall.n, std::stod(c.lat) - 1e-9).hourAngle;
        if (std::fabs(std::fabs(normalHour) - 90) < 1e-6) {
            EXPECT_EQ(lineOf(turned, "substyle hour angle"),
                      std::string("substyle hour angle : ") + (normalHour > 0 ? "90" : "-90") + "\u00B0");
        }
        // Upside down the plate is upright at the latitude mirrored through the equator.
        EXPECT_EQ(lineOf(turned, "latitude f1 ="), std::string("latitude f1 =  -") + c.lat + "\u00B0");
    }
}

TEST(InfiniteValues, HourTablesOfAWallAtThePole) {
    // At the pole the polar style stands upright along the wall: the centre is
    // at infinity, the hour lines stand upright at x = L tan(H - D), and the
    // solstices lie L tan(delta) / cos(H - D) either side of the horizon.
    const double L = 0.1, delta = 23.445;
    for (const double D : {0.0, 30.0}) {
        SCOPED_TRACE(testing::Message() << "D " << D);
        const auto report = panelDataReport("mnuVertSph",
                                       {{"txtLAT", "90"},
                                        {"txtDecl", NumToText(D)},
                                        {"TxtStilo", NumToText(L)},
                                        {"txtLON", "0"},
                                        {"TxtFuso", "0"},
                                        {"TxtHour", "1"},
                                        {"txtLineofdeclination", NumToText(delta)},
                                        {"x1txt", "-0.5"},
                                        {"x2txt", "0.5"},
                                        {"y1txt", "0.7"},
                                        {"y2txt", "-0.7"}},
                                       {"ckFunction"});
        // Nothing anywhere stands for infinity with a number.
        for (const std::string& l : report)
            for (const std::string& w : words(l)) {
                const size_t at = w[0] == '-' ? 1 : 0;
                if (at < w.size() && std::isdigit(static_cast<unsigned char>(w[at]))) {
                    EXPECT_LT(std::fabs(std::strtod(w.c_str(), nullptr)), 1e6) << l;
                }
            }
        EXPECT_EQ(lineOf(report, " CP = "), " CP = infinite");
        // No mark C at a centre at infinity.
        EXPECT_EQ(std::count(report.begin(), report.end(), "C"), 0);

        size_t k = 0;
        while (k < report.size() && report[k].rfind("  h         c-ss", 0) != 0) ++k;
        ASSERT_LT(k, report.size());
        size_t rows = 0;
        for (++k; k < report.size() && !report[k].empty() && std::isdigit(report[k][0]); ++k, ++rows) {
            const auto w = words(report[k]);
            const double H = (std::stod(w[0]) - 12) * 15;
            const sungeo::Plane wall(D, 0);
            const auto ss = wall.shadow(sungeo::sunVector(90, H, delta), L);
            if (std::fabs(std::cos(sungeo::rad(H - D))) < 1e-9) {
                // The line at infinity.
                for (size_t f : {1, 2, 4, 5, 6}) EXPECT_EQ(w[f], "infinite") << report[k];
                continue;
            }
            ASSERT_EQ(w.size(), 7u) << report[k];
            for (size_t f : {1, 2, 4}) EXPECT_EQ(w[f], "infinite") << report[k];
            EXPECT_NEAR(std::stod(w[3]), 2 * std::fabs(ss[1]), 1.1e-4) << report[k];
            EXPECT_NEAR(std::stod(w[5]), std::fabs(ss[1]), 1.1e-4) << report[k];
            EXPECT_NEAR(std::stod(w[6]), std::fabs(ss[1]), 1.1e-4) << report[k];
        }
        EXPECT_EQ(rows, 17u);

        // The frame crossings: an upright line meets no upright edge, and
        // crosses a level one at its own abscissa.
        while (k < report.size() && report[k].rfind(" h             x", 0) != 0) ++k;
        ASSERT_LT(k, report.size());
        rows = 0;
        for (++k; k < report.size(); ++k) {
            const auto w = words(report[k]);
            if (w.empty() || w[0] == "h") continue;
            if (!std::isdigit(report[k][0])) break;
            ++rows;
            const double H = (std::stod(w[0]) - 12) * 15;
            ASSERT_EQ(w.size(), 5u) << report[k];
            EXPECT_EQ(w[2], "none") << report[k];
            if (std::fabs(std::cos(sungeo::rad(H - D))) < 1e-9) {
                EXPECT_EQ(w[4], "none") << report[k];
                continue;
            }
            const double x = sungeo::Plane(D, 0).shadow(sungeo::sunVector(90, H, 10), L)[0];
            EXPECT_NEAR(std::stod(w[4]), x, 1.1e-4) << report[k];
        }
        EXPECT_EQ(rows, 34u);

        // The Italic hour lines are the horizon itself: level, meeting a
        // level edge nowhere.
        k = 0;
        while (k < report.size() && report[k].rfind("Italic Hour", 0) != 0) ++k;
        ASSERT_LT(k, report.size());
        rows = 0;
        for (++k; k < report.size() && !report[k].empty() && (std::isdigit(report[k][0]) || report[k][0] == 'h'); ++k) {
            if (report[k][0] == 'h') continue;
            ++rows;
            const auto w = words(report[k]);
            EXPECT_EQ(w.back(), "none") << report[k];
        }
        EXPECT_GT(rows, 0u);
    }
}

// The hour tables where lines lie at infinity or run parallel to a frame
// edge: on the equator and at the pole, facing every way. Each table is
// compared, field by field, with the same panel at the latitude and the
// declinations just beside it (1e-4 and 1e-5 degrees away). A field prints a
// number only where it is finite: no number reaches 1e6, and none stands
// where the neighbours' grows without bound; where the field prints a word,
// the neighbours' number grows without bound (or they print the word too).
namespace grid {

using Row = std::vector<std::string>;
using Block = std::vector<Row>;

bool isNumber(const std::string& w, double& v) {
    const size_t at = w[0] == '-' ? 1 : 0;
    if (at >= w.size() || !std::isdigit(static_cast<unsigned char>(w[at]))) return false;
    v = std::strtod(w.c_str(), nullptr);
    return true;
}

// The rows of the hour tables, in blocks of consecutive rows (a row is a line
// that starts with a number).
std::vector<Block> blocks(const std::vector<std::string>& report) {
    std::vector<Block> out;
    bool inTables = false, inBlock = false;
    for (const std::string& l : report) {
        if (l.rfind("Equinoxial coordinates of the hours", 0) == 0) inTables = true;
        if (!inTables) continue;
        const auto w = words(l);
        double v = 0;
        if (w.empty() || !isNumber(w[0], v)) {
            inBlock = false;
            continue;
        }
        if (!inBlock) out.emplace_back();
        inBlock = true;
        out.back().push_back(w);
    }
    return out;
}

} // namespace grid

TEST(InfiniteValues, HourTablesAtTheEquatorAndThePole) {
    std::mt19937 rng(58);
    auto pick = [&](double lo, double hi, int decimals) {
        const double k = std::pow(10.0, decimals);
        return std::round(std::uniform_real_distribution<double>(lo, hi)(rng) * k) / k;
    };
    std::vector<double> decls = {0, 90, -90, 180, -180};
    for (int k = 0; k < 3; ++k) decls.push_back(pick(-179, 179, 3));
    decls.push_back(-60.245);
    int printedNumbers = 0, printedWords = 0, grown = 0;
    for (const double lat : {0.0, 90.0})
        for (const double D : decls)
            for (const char* menu : {"mnuVertSph", "mnuUni"})
                for (const bool babylonian : {false, true}) {
                    const double L = pick(0.05, 0.5, 3), n = std::vector<double>{1, 2, 4}[rng() % 3];
                    const std::string x1 = NumToText(pick(-2, -0.1, 3)), x2 = NumToText(pick(0.1, 2, 3));
                    const std::string y1 = NumToText(pick(0.1, 1, 3)), y2 = NumToText(pick(-2, -0.1, 3));
                    const std::string lon = NumToText(pick(-30, 30, 4)), zone = NumToText(double(rng() % 5) - 2);
                    auto report = [&](double la, double de) {
                        std::vector<std::string> ticks = {"ckFunction"};
                        if (babylonian) ticks.push_back("ck_babiloniche");
                        return panelDataReport(menu,
                                          {{"txtLAT", NumToText(la)},
                                           {"txtDecl", NumToText(de)},
                                           {"txtReclinZ", "0"},
                                           {"TxtStilo", NumToText(L)},
                                           {"txtLON", lon},
                                           {"TxtFuso", zone},
                                           {"TxtHour", NumToText(n)},
                                           {"x1txt", x1},
                                           {"x2txt", x2},
                                           {"y1txt", y1},
                                           {"y2txt", y2}},
                                          ticks);
                    };
                    SCOPED_TRACE(testing::Message() << menu << " lat " << lat << " D " << D << " L " << L << " n " << n
                                                    << (babylonian ? " Babylonian" : " Italic") << " frame " << x1
                                                    << " " << x2 << " " << y1 << " " << y2 << " lon " << lon
                                                    << " zone " << zone);
                    const auto exact = report(lat, D);
                    // Nothing anywhere in the report stands for infinity with a number.
                    for (const std::string& l : exact)
                        for (const std::string& w : words(l)) {
                            double v = 0;
                            if (grid::isNumber(w, v)) {
                                EXPECT_LT(std::fabs(v), 1e6) << l;
                            }
                        }
                    const auto tables = grid::blocks(exact);
                    ASSERT_GE(tables.size(), 5u);
                    // The neighbours, each at 1e-4 and 1e-5 degrees on one side.
                    const double inward = lat == 0 ? 1 : -1;
                    std::vector<std::pair<std::vector<grid::Block>, std::vector<grid::Block>>> beside;
                    beside.push_back({grid::blocks(report(lat + inward * 1e-4, D)),
                                      grid::blocks(report(lat + inward * 1e-5, D))});
                    for (const double side : {-1.0, 1.0})
                        beside.push_back({grid::blocks(report(lat, D + side * 1e-4)),
                                          grid::blocks(report(lat, D + side * 1e-5))});
                    for (size_t b = 0; b < tables.size(); ++b)
                        for (size_t r = 0; r < tables[b].size(); ++r)
                            for (size_t f = 1; f < tables[b][r].size(); ++f) {
                                const std::string& w = tables[b][r][f];
                                double v = 0;
                                const bool number = grid::isNumber(w, v);
                                (number ? printedNumbers : printedWords)++;
                                // What the neighbours do: grow without bound,
                                // stay bounded, or print a word themselves. Where
                                // two of them differ the value is discontinuous
                                // and either side's is sound.
                                bool grows = false, bounded = false, word = false;
                                std::string seen;
                                for (const auto& [near, nearer] : beside) {
                                    if (near.size() != tables.size() || nearer.size() != tables.size()) continue;
                                    if (near[b].size() != tables[b].size() || nearer[b].size() != tables[b].size())
                                        continue;
                                    const auto &a = near[b][r], &c = nearer[b][r];
                                    if (a.size() != tables[b][r].size() || c.size() != a.size()) continue;
                                    seen += " (" + a[f] + ", " + c[f] + ")";
                                    double va = 0, vc = 0;
                                    if (!grid::isNumber(a[f], va) || !grid::isNumber(c[f], vc)) {
                                        word = true;
                                        continue;
                                    }
                                    if (std::fabs(va) > 100 && std::fabs(vc) > 2.5 * std::fabs(va))
                                        grows = true;
                                    else
                                        bounded = true;
                                }
                                grown += grows;
                                const std::string where = "row " + tables[b][r][0] + " field " + std::to_string(f) +
                                                          ": " + w + " where beside" + seen;
                                if (number) {
                                    EXPECT_TRUE(bounded || !grows) << where;
                                } else {
                                    EXPECT_TRUE(grows || word || !bounded) << where;
                                }
                            }
                }
    EXPECT_GT(printedNumbers, 10000);
    EXPECT_GT(printedWords, 100);
    EXPECT_GT(grown, 100);
}

// The rows the huge numbers stood in, against shadows of the sun.
TEST(InfiniteValues, UprightHourLinesAtThePoleAndTheEquatorsNoonLine) {
    // The rows of a table: the lines after its header that start with a
    // number, up to the first line that is neither such a row nor blank.
    auto rowsAfter = [](const std::vector<std::string>& report, const std::string& header) {
        std::vector<std::vector<std::string>> rows;
        auto k = std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.rfind(header, 0) == 0; });
        EXPECT_NE(k, report.end()) << header;
        if (k == report.end()) return rows;
        for (++k; k != report.end(); ++k) {
            const auto w = words(*k);
            if (w.empty()) continue;
            double v = 0;
            if (!grid::isNumber(w[0], v) || (std::isdigit(static_cast<unsigned char>(w[0][0])) == 0 && w[0][0] != '-'))
                break;
            rows.push_back(w);
        }
        return rows;
    };
    // At the pole a wall facing due east or west stands in the plane of the
    // six o'clock hours: every hour line is upright at the abscissa of its
    // shadows, and the noon line is at infinity.
    for (const char* menu : {"mnuVertSph", "mnuUni"})
        for (const double D : {90.0, -90.0}) {
            SCOPED_TRACE(testing::Message() << menu << " D " << D);
            const double L = 0.449;
            const auto report = panelDataReport(menu,
                                           {{"txtLAT", "90"},
                                            {"txtDecl", NumToText(D)},
                                            {"txtReclinZ", "0"},
                                            {"TxtStilo", NumToText(L)},
                                            {"txtLON", "-5.9164"},
                                            {"TxtFuso", "0"},
                                            {"TxtHour", "4"},
                                            {"x1txt", "-1.278"},
                                            {"x2txt", "1.387"},
                                            {"y1txt", "0.388"},
                                            {"y2txt", "-1.246"}},
                                           {"ckFunction"});
            const auto rows = rowsAfter(report, " h             x            y           y            x");
            ASSERT_EQ(rows.size(), 2u * 65);
            for (const auto& w : rows) {
                ASSERT_EQ(w.size(), 8u);
                EXPECT_EQ(w[2], "none");
                const double H = (std::stod(w[0]) - 12) * 15;
                const sungeo::Plane wall(D, 0);
                const auto a = wall.shadow(sungeo::sunVector(90, H, 10), L), b = wall.shadow(sungeo::sunVector(90, H, 20), L);
                if (std::fabs(std::cos(sungeo::rad(H - D))) < 1e-9) {
                    EXPECT_EQ(w[4], "none");
                    continue;
                }
                ASSERT_NEAR(a[0], b[0], 1e-9); // upright
                EXPECT_NEAR(std::stod(w[4]), a[0], 1.1e-4) << w[0];
            }
        }
    // On the equator the sun sets at six every day: the Italic 18 and the
    // Babylonian 6 are noon, whose line is upright through the shadows of the
    // noon sun; on a wall facing due east or west that sun lies in the wall
    // and the line at infinity.
    for (const double D : {-60.245, 90.0, -90.0})
        for (const bool babylonian : {false, true}) {
            SCOPED_TRACE(testing::Message() << "D " << D << (babylonian ? " Babylonian" : " Italic"));
            const double L = 0.136;
            std::vector<std::string> ticks = {"ckFunction"};
            if (babylonian) ticks.push_back("ck_babiloniche");
            const auto report = panelDataReport("mnuVertSph",
                                           {{"txtLAT", "0"},
                                            {"txtDecl", NumToText(D)},
                                            {"TxtStilo", NumToText(L)},
                                            {"txtLON", "0"},
                                            {"TxtFuso", "0"},
                                            {"TxtHour", "1"},
                                            {"x1txt", "-0.201"},
                                            {"x2txt", "1.095"},
                                            {"y1txt", "0.779"},
                                            {"y2txt", "-1.156"}},
                                           ticks);
            const sungeo::Plane wall(D, 0);
            const auto a = wall.shadow(sungeo::sunVector(0, 0, 15), L), b = wall.shadow(sungeo::sunVector(0, 0, -15), L);
            const bool inWall = std::fabs(sungeo::dot(sungeo::sunVector(0, 0, 15), wall.n)) < 1e-12;
            int seen = 0;
            for (const char* header : {"h            x1", "h            x2"})
                for (const auto& w : rowsAfter(report, header)) {
                    if (std::stod(w[0]) != (babylonian ? 6 : 18)) continue;
                    ++seen;
                    ASSERT_EQ(w.size(), 5u);
                    EXPECT_EQ(w[2], "none");
                    if (inWall) {
                        EXPECT_EQ(w[4], "none");
                    } else {
                        ASSERT_NEAR(a[0], b[0], 1e-9); // upright
                        EXPECT_NEAR(std::stod(w[4]), a[0], 6e-4);
                    }
                }
            EXPECT_EQ(seen, 2);
            if (std::fabs(D) == 90) continue;
            // The lines of six are the horizon, through the centre: they meet
            // an upright edge at height 0 and a level one nowhere.
            ASSERT_NEAR(wall.shadow(sungeo::sunVector(0, 90, 15), L)[1], 0, 1e-12);
            ASSERT_NEAR(wall.shadow(sungeo::sunVector(0, -90, -15), L)[1], 0, 1e-12);
            int six = 0;
            for (const auto& w : rowsAfter(report, " h             x            y           y            x")) {
                if (std::stod(w[0]) != 6 && std::stod(w[0]) != 18) continue;
                ++six;
                ASSERT_EQ(w.size(), 5u);
                EXPECT_EQ(w[2], "0") << w[0];
                EXPECT_EQ(w[4], "none") << w[0];
            }
            EXPECT_EQ(six, 2);
        }
}

TEST(InfiniteValues, EquatorStereographicHorizonRadius) {
    // On the equator the horizon of the diagram is the x axis: its radius is
    // infinite (the latitudes beside it print R / sin(latitude)), the same at
    // every Run, whatever the Run before left.
    WholeProgram p;
    setPanel(p, "mnuDia", {{"txtLAT", "0"}, {"txtDecl", "20"}, {"txtReclinZ", "30"}, {"TxtRadius", "0.5"}},
          {"ckFunction"});
    std::vector<std::string> printed;
    for (int run = 0; run < 3; ++run) {
        p.zire->Clear();
        p.window.cmd("cmdRun").click();
        printed.push_back(lineOf(plotTexts(*p.zire), "radius of the horizon"));
    }
    for (const std::string& l : printed) EXPECT_EQ(l, "radius of the horizon =  infinite");
}

} // namespace
