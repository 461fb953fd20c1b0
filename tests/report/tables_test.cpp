// The hour tables of a vertical dial, against shadow points and lines through
// them in a vector model of the wall.
#include "Oracle.h"
#include "ReportFixture.h"

#include "report/ReportText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace rt;
using oracle::deg;
using oracle::kPi;
using oracle::rad;

struct Pt {
    double x, y;
};
Pt pt(std::pair<double, double> p) { return {p.first, p.second}; }
// Crossings of the line through a and b with x = X and with y = Y.
double yAt(Pt a, Pt b, double X) { return a.y + (X - a.x) * (b.y - a.y) / (b.x - a.x); }
double xAt(Pt a, Pt b, double Y) { return a.x + (Y - a.y) * (b.x - a.x) / (b.y - a.y); }

struct Tables {
    std::vector<Line> lines;
    // The rows after a header, up to the next line that is not a row.
    std::vector<std::vector<double>> rows(const std::string& header, size_t skip = 0) const {
        auto k = find(lines, header);
        EXPECT_TRUE(k) << header;
        std::vector<std::vector<double>> out;
        if (!k) return out;
        size_t at = *k;
        for (size_t s = 0; s < skip; ++s) at = *find(lines, header, at + 1);
        for (size_t r = at + 1; r < lines.size(); ++r) {
            const std::string& t = lines[r].text;
            const auto f = fields(t);
            if (f.empty() || !(std::isdigit(static_cast<unsigned char>(f[0][0])) || f[0][0] == '-')) break;
            out.push_back(numbers(t));
        }
        return out;
    }
};

// A vertical wall, frame (-1, 0.5, 1, -2), "F" ticked.
Tables tables(double lat, double D, double n = 1, bool babylonian = false, bool etna = false, double lon = 0,
              double zone = 0) {
    ReportProgram p;
    p.place(lat, D, 0, lon, zone);
    p.txt("x1txt").setText("-1");
    p.txt("y1txt").setText("0.5");
    p.txt("x2txt").setText("1");
    p.txt("y2txt").setText("-2");
    p.txt("TxtHour").setText(NumToText(n));
    p.chk("ckFunction").setValue(1);
    p.chk("ck_babiloniche").setValue(babylonian ? 1 : 0);
    p.chk("ck_Etna").setValue(etna ? 1 : 0);
    p.run();
    return {p.data()};
}

const char* kEqHeader = "HA-AO-AH          h       eq-x";
const char* kDistHeader = "  h         c-ss      c-ws         ss-ws       c-e       ss-e      ws-e";
const char* kFrameHeader = " h             x            y           y            x  ";
const char* kItalic1 = "h            x1          y         y1           x ";
const char* kItalic2 = "h            x2          y         y2           x ";

TEST(HourTables, HeadersTitlesAndRowCounts) {
    for (double n : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(n);
        const Tables t = tables(45, 20, n);
        const size_t rows = size_t(16 * n + 1);
        EXPECT_EQ(t.rows(kEqHeader).size(), rows);
        EXPECT_EQ(t.rows(kDistHeader).size(), rows);
        EXPECT_EQ(t.rows(kFrameHeader).size(), rows);
        EXPECT_EQ(t.rows(kFrameHeader, 1).size(), rows);
        EXPECT_EQ(t.rows(kItalic1).size(), size_t(12 * n));
        EXPECT_EQ(t.rows(kItalic2).size(), size_t(12 * n));
        const auto eq = t.rows(kEqHeader);
        EXPECT_EQ(eq.front()[0], -120);
        EXPECT_EQ(eq.front()[1], 4);
        EXPECT_EQ(eq.back()[1], 20);
        EXPECT_EQ(eq[1][1] - eq[0][1], 1 / n);
        const auto it = t.rows(kItalic1);
        EXPECT_EQ(it.front()[0], 12);
        EXPECT_EQ(it.back()[0], 24 - 1 / n);
        const size_t title = *find(t.lines, "Equinoxial coordinates of the hours.");
        EXPECT_EQ(t.lines[title - 1].text, "  ");
        EXPECT_EQ(t.lines[title + 1].text, "Coo equinoziali delle ore. L'origine \u00E8 l'incontro equinoziale-sustilare");
        EXPECT_EQ(t.lines[title + 2].text.substr(0, 32), "Coo \u00E9quinoxiales des heures. L'");
        EXPECT_EQ(t.lines[title + 3].text.size(), 102u);
        EXPECT_EQ(after(t.lines, "  delta = "), "\u00B123.445");
        EXPECT_TRUE(find(t.lines, "Italic Hour  Ora Italica  Heure Italique Italinische Stunden "));
        EXPECT_TRUE(find(t.lines, "  Equinoctial line - Equinoziale - Ligne des \u00E9quinoxes - Aequinoktioallinie"));
        EXPECT_TRUE(find(t.lines, "  Substyle line - Sustilare - Sous-stylaire - Substilare"));
        EXPECT_TRUE(find(t.lines, "  ws winter solstice, solstizio d'inverno, solstice d'hiver,Wintersonnenwende"));
    }
    const Tables b = tables(45, 20, 2, true);
    const auto rows = b.rows(kItalic1);
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows.front()[0], 0.5);
    EXPECT_EQ(rows.back()[0], 12);
    EXPECT_TRUE(find(b.lines, "Babylonic Hour  Ora Babilonica  Heure Babylonique Babylonische Stunden "));
}

TEST(HourTables, ColumnsLineUpWithinEachTable) {
    const Tables t = tables(45, 150, 2);
    for (const char* header : {kEqHeader, kDistHeader, kFrameHeader, kItalic1}) {
        SCOPED_TRACE(header);
        const size_t h = *find(t.lines, header);
        std::vector<size_t> starts;
        for (size_t r = h + 1; r < t.lines.size(); ++r) {
            const std::string& s = t.lines[r].text;
            const auto f = fields(s);
            if (f.size() < 3 || !(std::isdigit(static_cast<unsigned char>(f[0][0])) || f[0][0] == '-')) break;
            std::vector<size_t> st;
            for (size_t k = 0; k < s.size(); ++k)
                if (s[k] != ' ' && (k == 0 || s[k - 1] == ' ')) st.push_back(k);
            if (starts.empty()) starts = st;
            EXPECT_EQ(st, starts) << s;
        }
        EXPECT_FALSE(starts.empty());
    }
}

TEST(HourTables, EtnaShiftsTheHourAngleButNotTheClock) {
    // Longitude 5 degrees west of the zone's meridian: c = 5.
    const Tables t = tables(45, 0, 1, false, true, 5, 0);
    const auto eq = t.rows(kEqHeader);
    ASSERT_EQ(eq.size(), 17u);
    EXPECT_EQ(eq.front()[0], -125);
    EXPECT_EQ(eq.back()[0], 115);
    EXPECT_EQ(eq.front()[1], 4);
    EXPECT_EQ(eq.back()[1], 20);
    EXPECT_EQ(fields(t.lines[*find(t.lines, kEqHeader) + 1].text)[0], "-125.00");
}

// Every table value of a wall from shadow points of the vector model.
TEST(HourTables, AgreeWithShadowPoints) {
    struct Case {
        double lat, D;
    };
    const Case cases[] = {{45, 0}, {45, 30}, {52, -40}, {40, 60}, {45, 150}, {60, -120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D));
        const Tables t = tables(c.lat, c.D);
        const oracle::Dial pl(c.lat, c.D, 0);
        const Pt C = pt(pl.centre());
        const double Hs = pl.hourAngle(pl.plane.n);
        const Pt P = pt(pl.shadow(Hs, 0)); // the equinoctial line meets the substyle
        const double eps = rad(23.445);
        // Tolerance: a rounded or cut last decimal, and the stored pi.
        auto close = [](double got, double want, double unit) {
            EXPECT_NEAR(got, want, unit + 1e-6 * std::max(1.0, std::abs(want)));
        };
        const auto eq = t.rows(kEqHeader), dist = t.rows(kDistHeader), f1 = t.rows(kFrameHeader),
                   f2 = t.rows(kFrameHeader, 1);
        for (size_t r = 0; r < eq.size(); ++r) {
            const double H = rad(-120 + 15.0 * r);
            if (std::abs(std::cos(H - Hs)) < 0.1) continue; // the hour line nearly parallel to the equinoctial
            const Pt Q = pt(pl.shadow(H, 0));
            // Signed along the equinoctial line, positive toward +x.
            const double len = std::hypot(Q.x - P.x, Q.y - P.y) * ((Q.x - P.x) >= 0 ? 1 : -1);
            if (std::abs(Q.x - P.x) > 1e-9) close(eq[r][2], len, 0.5e-4);
            // Distances from the centre to the solstice curves and the equinoctial line.
            if (std::abs(std::remainder(H - Hs, 2 * kPi)) < rad(85)) {
                const Pt S = pt(pl.shadow(H, eps)), W = pt(pl.shadow(H, -eps));
                const double css = std::hypot(S.x - C.x, S.y - C.y), cws = std::hypot(W.x - C.x, W.y - C.y);
                const double ce = std::hypot(Q.x - C.x, Q.y - C.y);
                close(dist[r][1], css, 1e-4);
                close(dist[r][2], cws, 1e-4);
                close(dist[r][3], std::abs(css - cws), 1e-4);
                close(dist[r][4], ce, 1e-4);
            }
            // The hour line through the centre and Q, at the frame's edges.
            if (std::abs(Q.x - C.x) > 1e-6) close(f1[r][2], yAt(C, Q, -1), 1e-4);
            if (std::abs(Q.y - C.y) > 1e-6) close(f1[r][4], xAt(C, Q, 0.5), 1e-4);
            if (std::abs(Q.x - C.x) > 1e-6) close(f2[r][2], yAt(C, Q, 1), 1e-4);
            if (std::abs(Q.y - C.y) > 1e-6) close(f2[r][4], xAt(C, Q, -2), 1e-4);
        }
        // The equinoctial line (through two equinox shadows) and the substyle
        // (through the foot and the centre) at the frame's edges.
        const Pt E1 = pt(pl.shadow(Hs - rad(30), 0)), E2 = pt(pl.shadow(Hs + rad(30), 0));
        const auto eqRows = t.rows("  x             y            x            y");
        const auto subRows = t.rows("  x             y            x            y", 1);
        ASSERT_EQ(eqRows.size(), 2u);
        ASSERT_EQ(subRows.size(), 2u);
        if (c.D == 0) continue; // the equinoctial line is horizontal, the substyle vertical
        close(eqRows[0][1], yAt(E1, E2, -1), 1e-4);
        close(eqRows[1][1], yAt(E1, E2, 1), 1e-4);
        close(eqRows[0][2], xAt(E1, E2, 0.5), 1e-4);
        close(eqRows[1][2], xAt(E1, E2, -2), 1e-4);
        const Pt O{0, 0};
        close(subRows[0][1], yAt(O, C, -1), 1e-4);
        close(subRows[1][1], yAt(O, C, 1), 1e-4);
        close(subRows[0][2], xAt(O, C, 0.5), 1e-4);
        close(subRows[1][2], xAt(O, C, -2), 1e-4);
        // P and its distance from the centre.
        close(number(t.lines, " CP = "), std::hypot(P.x - C.x, P.y - C.y), 0.5e-4);
        const auto pxy = numbers(after(t.lines, " px = ")); // "x   py = y"
        ASSERT_EQ(pxy.size(), 4u);
        close(pxy[0], P.x, 0.5e-4);
        close(pxy[3], P.y, 0.5e-4);
    }
}

// The crossings of the solstice curves with the horizon and the vertical
// through the foot, and of the equinoctial line with the horizon. On the
// equator a south wall has its style square to it (the solstice curves are
// circles about the foot) and the walls a hair from it nearly so.
TEST(HourTables, HorizonCrossingsAgreeWithShadowsOfTheSunOnTheHorizon) {
    const std::pair<double, double> places[] = {{45, 0}, {45, 30}, {45, -40}, {45, 70}, {0, 0}, {0, 1e-4}, {1e-4, 0}};
    for (const auto& [lat, D] : places) {
        SCOPED_TRACE(std::to_string(lat) + " " + std::to_string(D));
        const Tables t = tables(lat, D);
        const oracle::Dial pl(lat, D, 0);
        const double eps = rad(23.445);
        // Shadows of the sun on the horizon at both solstices.
        std::vector<double> xs;
        for (double delta : {eps, -eps}) {
            const double H0 = oracle::riseHourAngle(pl, delta);
            xs.push_back(pl.shadow(H0, delta).first);
            xs.push_back(pl.shadow(-H0, delta).first);
        }
        const size_t k = *find(t.lines, "Abscissas of the solstices-horizon intersections");
        for (int r = 1; r <= 2; ++r) {
            const double x = std::strtod(t.lines[k + r].text.c_str(), nullptr);
            double best = 1e9;
            for (double w : xs) best = std::min(best, std::abs(w - x));
            EXPECT_LT(best, 0.6e-6 + 1e-7 * std::abs(x)) << x;
        }
        // Along each solstice curve, where x(H) = 0 (not through infinity).
        std::vector<double> ys;
        for (double delta : {eps, -eps}) {
            auto xOf = [&](double H) { return pl.shadow(H, delta).first; };
            const double step = rad(0.5);
            for (double H = -kPi; H < kPi; H += step) {
                const double a = xOf(H), b = xOf(H + step);
                if ((a > 0) != (b > 0) && std::abs(a) < 10 && std::abs(b) < 10)
                    ys.push_back(pl.shadow(oracle::bisect(xOf, H, H + step), delta).second);
            }
        }
        const size_t v = *find(t.lines, "Ordinate of the intersections of the solstices with the line x = 0");
        for (int r = 1; r <= 2; ++r) {
            const double y = std::strtod(t.lines[v + r].text.c_str(), nullptr);
            double best = 1e9;
            for (double w : ys) best = std::min(best, std::abs(w - y));
            EXPECT_LT(best, 0.6e-5 + 1e-7 * std::abs(y)) << y;
        }
        if (D == 0) {
            EXPECT_FALSE(find(t.lines, "Abscissa of the equinoctial-horizon intersection"));
        }
        // (On the equator the equinoctial line lies at infinity or nearly so.)
        if (lat == 45 && D == 0) {
            EXPECT_EQ(t.lines[k + 1].text, "-1.469208");
            EXPECT_EQ(t.lines[k + 2].text, "1.469208");
            EXPECT_EQ(t.lines[v + 1].text, "-0.39502");
            EXPECT_EQ(t.lines[v + 2].text, "-2.53152");
        } else if (lat == 45) {
            // The equinox sun on the horizon stands at hour angle -90 or +90.
            const size_t e = *find(t.lines, "Abscissa of the equinoctial-horizon intersection");
            const double got = std::strtod(t.lines[e + 1].text.c_str(), nullptr);
            const double a = pl.shadow(rad(-90), 0).first, b = pl.shadow(rad(90), 0).first;
            EXPECT_LT(std::min(std::abs(got - a), std::abs(got - b)), 0.6e-5);
        }
        EXPECT_EQ(t.lines[k].color, Palette16(9));
    }
}

TEST(HourTables, SouthWallAnchors) {
    const Tables t = tables(45, 0);
    const auto eq = t.rows(kEqHeader);
    EXPECT_EQ(fields(t.lines[*find(t.lines, kEqHeader) + 6].text), (std::vector<std::string>{"-45.00", "09.00", "-1.4142"}));
    EXPECT_EQ(eq[10][2], 0.8165);
    const auto dist = t.rows(kDistHeader);
    EXPECT_EQ(dist[8][1], 3.5315);
    EXPECT_EQ(dist[8][2], 1.395);
    EXPECT_EQ(dist[8][4], 2);
    const auto f1 = t.rows(kFrameHeader), f2 = t.rows(kFrameHeader, 1);
    EXPECT_NEAR(f1[5][2], -0.414214, 1e-4);
    EXPECT_NEAR(f1[5][4], -0.353553, 1e-4);
    EXPECT_NEAR(f2[5][2], 2.414214, 1e-4);
    EXPECT_NEAR(f2[5][4], -2.121320, 1e-4);
    // The noon line is parallel to the vertical edges.
    EXPECT_EQ(fields(t.lines[*find(t.lines, kFrameHeader) + 9].text)[2], "none");
    // The equinoctial line is horizontal and the substyle vertical.
    const auto eqRows = t.rows("  x             y            x            y");
    EXPECT_EQ(fields(t.lines[*find(t.lines, "  x             y            x            y") + 1].text)[2], "none");
    EXPECT_EQ(eqRows[0][1], -1);
    EXPECT_EQ(after(t.lines, " CP = "), "2");
    EXPECT_EQ(after(t.lines, " px = "), "0   py = -1");
    EXPECT_EQ(t.lines[*find(t.lines, " CP = ")].color, Palette16(12));
}

// Italic and Babylonian rows against the line through the shadows of the
// row's hour at declinations +15 and -15 degrees.
Pt hourLinePoint(const oracle::Dial& pl, double label, bool babylonian, double delta) {
    // Hours counted from sunset (Italic) or sunrise (Babylonian) of that day.
    const double set = -oracle::riseHourAngle(pl, delta);
    const double H = babylonian ? -set + rad(15 * label) : set + rad(15 * label) - 2 * kPi;
    return pt(pl.shadow(H, delta));
}

TEST(HourLineTables, AgreeWithLinesThroughShadowPoints) {
    struct Case {
        double lat, D;
    };
    std::vector<Case> cases;
    for (double lat : {20.0, 45.0, 52.0, 60.0})
        for (double D : {-175.0, -150.0, -90.0, -40.0, 0.0, 5.0, 89.0, 90.0, 120.0, 150.0, 180.0}) cases.push_back({lat, D});
    int rows = 0;
    for (const auto& c : cases) {
        for (bool babylonian : {false, true}) {
            for (double n : {1.0, 2.0}) {
                SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D) + (babylonian ? " bab" : " ita") + " n " +
                             std::to_string(n));
                const Tables t = tables(c.lat, c.D, n, babylonian);
                const oracle::Dial pl(c.lat, c.D, 0);
                for (int pass = 0; pass < 2; ++pass) {
                    const auto r = t.rows(pass == 0 ? kItalic1 : kItalic2);
                    ASSERT_EQ(r.size(), size_t(12 * n));
                    const double X = pass == 0 ? -1 : 1, Y = pass == 0 ? 0.5 : -2;
                    for (const auto& row : r) {
                        const double label = row[0];
                        const Pt a = hourLinePoint(pl, label, babylonian, rad(15));
                        const Pt b = hourLinePoint(pl, label, babylonian, rad(-15));
                        // Rows whose line is nearly parallel to an edge hold huge numbers.
                        const double y = yAt(a, b, X), x = xAt(a, b, Y);
                        if (std::abs(y) < 1e4) {
                            EXPECT_NEAR(row[2], y, 0.6e-3 + 1e-6 * std::abs(y)) << "label " << label;
                        }
                        if (std::abs(x) < 1e4) {
                            EXPECT_NEAR(row[4], x, 0.6e-3 + 1e-6 * std::abs(x)) << "label " << label;
                        }
                        ++rows;
                    }
                }
            }
        }
    }
    EXPECT_GT(rows, 3000);
}

TEST(HourLineTables, Anchors) {
    auto row = [](const Tables& t, double label, int pass) {
        for (const auto& r : t.rows(pass == 0 ? kItalic1 : kItalic2))
            if (r[0] == label) return r;
        return std::vector<double>{};
    };
    {
        // The tie at Italic 12 on a south wall: the hour's line, not the horizon.
        const Tables it = tables(52, 0), bab = tables(52, 0, 1, true);
        EXPECT_EQ(row(it, 12, 0)[2], -4.011);
        EXPECT_EQ(row(it, 12, 1)[2], -4.011);
        EXPECT_EQ(row(bab, 12, 0)[2], -4.011);
        EXPECT_EQ(row(it, 18, 0)[2], 0.21);
        EXPECT_EQ(row(it, 18, 0)[4], -1.292);
    }
    {
        const Tables it = tables(45, 90);
        const auto a = row(it, 18, 0), b = row(it, 18, 1);
        EXPECT_EQ(a[2], -2.414);
        EXPECT_EQ(a[4], 1.914);
        EXPECT_EQ(b[2], -0.414);
        EXPECT_EQ(b[4], -0.586);
    }
    {
        const Tables it = tables(52, -40), bab = tables(52, -40, 1, true);
        struct Want {
            const Tables* t;
            double label, y1, x1, y2, x2;
        };
        const Want wants[] = {{&it, 12, -0.4944, -1.3857, -5.6505, -0.4160},
                              {&it, 18, 1.3005, -0.3655, -1.2229, 1.6159},
                              {&bab, 6, -1.4931, 6.7461, -0.9785, -2.9700}};
        for (const auto& w : wants) {
            SCOPED_TRACE(w.label);
            const auto a = row(*w.t, w.label, 0), b = row(*w.t, w.label, 1);
            EXPECT_NEAR(a[2], w.y1, 0.6e-3);
            EXPECT_NEAR(a[4], w.x1, 0.6e-3);
            EXPECT_NEAR(b[2], w.y2, 0.6e-3);
            EXPECT_NEAR(b[4], w.x2, 0.6e-3);
        }
    }
}

// Just off the equator the line's tangency to a conic that has shrunk to the
// centre is no way to find it; the rows still lie on the line through the
// shadows, on walls facing near due south or north as on the others, and the
// latitudes tend to the equator's rows (every line an hour line there).
TEST(HourLineTables, JustOffTheEquatorAgreeWithLinesThroughShadowPoints) {
    const double lats[] = {1e-5, 1e-4, 0.001, 0.005, 0.01, 0.1, 0.5};
    const double decls[] = {0, 0.05, -0.1, 37.5, -120, 179.95, 180, -179.99};
    int cells = 0;
    for (double lat : lats)
        for (double D : decls)
            for (bool babylonian : {false, true}) {
                SCOPED_TRACE(testing::Message() << lat << " " << D << (babylonian ? " bab" : " ita"));
                const Tables t = tables(lat, D, 4, babylonian);
                const oracle::Dial pl(lat, D, 0);
                for (int pass = 0; pass < 2; ++pass) {
                    const size_t h = *find(t.lines, pass == 0 ? kItalic1 : kItalic2);
                    const double X = pass == 0 ? -1 : 1, Y = pass == 0 ? 0.5 : -2;
                    for (size_t k = h + 1; k <= h + 48; ++k) {
                        const auto f = fields(t.lines.at(k).text);
                        ASSERT_EQ(f.size(), 5u) << t.lines[k].text;
                        const double label = std::strtod(f[0].c_str(), nullptr);
                        const Pt a = hourLinePoint(pl, label, babylonian, rad(15));
                        const Pt b = hourLinePoint(pl, label, babylonian, rad(-15));
                        const double want[2] = {yAt(a, b, X), xAt(a, b, Y)};
                        for (int c = 0; c < 2; ++c) {
                            // Lines nearly parallel to an edge meet it far off.
                            if (!(std::abs(want[c]) < 1e3)) continue;
                            ++cells;
                            EXPECT_NEAR(std::strtod(f[2 + 2 * c].c_str(), nullptr), want[c], 0.6e-3)
                                << t.lines[k].text;
                        }
                    }
                }
                // A hundred thousandth of a degree off the equator the cells
                // are the equator's within what that moves them.
                if (lat != 1e-5) continue;
                const Tables eq = tables(0, D, 4, babylonian);
                for (int pass = 0; pass < 2; ++pass) {
                    const size_t h = *find(t.lines, pass == 0 ? kItalic1 : kItalic2);
                    const size_t he = *find(eq.lines, pass == 0 ? kItalic1 : kItalic2);
                    for (size_t k = 1; k <= 48; ++k) {
                        const auto f = fields(t.lines.at(h + k).text), fe = fields(eq.lines.at(he + k).text);
                        ASSERT_EQ(fe.size(), 5u);
                        EXPECT_EQ(f[0], fe[0]);
                        for (int c : {2, 4}) {
                            const double v = std::strtod(f[c].c_str(), nullptr);
                            if (fe[c] == "none" || std::abs(v) > 1e2) continue;
                            EXPECT_NEAR(v, std::strtod(fe[c].c_str(), nullptr), 1.01e-3) << t.lines[h + k].text;
                        }
                    }
                }
            }
    EXPECT_GT(cells, 20000);
}

// The row the fault showed: a hair off the equator it is the row of the
// equator and of latitude 0.01, as the line through the shadows puts it.
TEST(HourLineTables, BabylonianRowJustOffTheEquator) {
    for (double lat : {0.0, 0.001, 0.01}) {
        SCOPED_TRACE(lat);
        ReportProgram p;
        p.place(lat, 0, 0);
        p.txt("TxtStilo").setText("0.554");
        p.txt("x1txt").setText("-1.114");
        p.txt("y1txt").setText("0.376");
        p.txt("x2txt").setText("0.454");
        p.txt("y2txt").setText("-0.743");
        p.txt("TxtHour").setText("4");
        p.chk("ckFunction").setValue(1);
        p.chk("ck_babiloniche").setValue(1);
        p.run();
        const auto lines = p.data();
        const size_t h = *find(lines, kItalic1);
        EXPECT_EQ(fields(lines.at(h + 1).text), (std::vector<std::string>{"00.25", "-1.114", "-0.073", "0.376", "5.737"}));
        const oracle::Dial pl(lat, 0, 0, 0.554);
        const Pt a = hourLinePoint(pl, 0.25, true, rad(15)), b = hourLinePoint(pl, 0.25, true, rad(-15));
        EXPECT_NEAR(yAt(a, b, -1.114), -0.073, 0.5e-3);
        EXPECT_NEAR(xAt(a, b, 0.376), 5.737, 0.5e-3);
    }
}

// A line parallel to a frame edge meets it nowhere: the row says "none"
// where the other crossing is a number the shadows give.
TEST(HourLineTables, LinesParallelToAnEdgeMeetItNowhere) {
    struct Case {
        double lat, D;
        bool babylonian;
        bool yNone, xNone; // the crossing with the vertical edge, with the horizontal one
    };
    const Case cases[] = {
        // A south or north wall: the lines of the sun at the east and west
        // points run level (the hour line they start from is parallel to the
        // equinoctial line).
        {40, 0, false, false, true},
        {40, 0, true, false, true},
        {40, 180, false, false, true},
        // At latitude 45 they are the prime vertical's trace: upright, and on
        // a south wall parallel to it.
        {45, 20, false, true, false},
        {45, -60, true, true, false},
        {45, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.D) + (c.babylonian ? " bab" : " ita"));
        const Tables t = tables(c.lat, c.D, 1, c.babylonian);
        const oracle::Dial pl(c.lat, c.D, 0);
        const Pt a = hourLinePoint(pl, 12, c.babylonian, rad(15)), b = hourLinePoint(pl, 12, c.babylonian, rad(-15));
        for (int pass = 0; pass < 2; ++pass) {
            const size_t h = *find(t.lines, pass == 0 ? kItalic1 : kItalic2);
            const size_t k = *find(t.lines, "12.00", h + 1);
            const auto f = fields(t.lines[k].text);
            ASSERT_EQ(f.size(), 5u) << t.lines[k].text;
            const double X = pass == 0 ? -1 : 1, Y = pass == 0 ? 0.5 : -2;
            if (c.yNone)
                EXPECT_EQ(f[2], "none");
            else
                EXPECT_NEAR(std::strtod(f[2].c_str(), nullptr), yAt(a, b, X), 0.6e-3);
            if (c.xNone)
                EXPECT_EQ(f[4], "none");
            else
                EXPECT_NEAR(std::strtod(f[4].c_str(), nullptr), xAt(a, b, Y), 0.6e-3);
        }
    }
}

// A wall turned more than 90 degrees from the south: P lies where the
// equinoctial line meets the substyle, and CP is a distance.
TEST(HourTables, NorthOfWestWallKeepsPOnItsLines) {
    const Tables t = tables(45, 150);
    EXPECT_EQ(after(t.lines, " CP = "), "2.0656");
    EXPECT_EQ(after(t.lines, " px = "), "-0.3464   py = 0.6928");
    const auto eqRows = t.rows("  x             y            x            y");
    EXPECT_NEAR(eqRows[0][1], 0.366025, 1e-4);
    EXPECT_NEAR(eqRows[0][2], -0.732051, 1e-4);
    EXPECT_NEAR(eqRows[1][1], 1.366025, 1e-4);
    EXPECT_NEAR(eqRows[1][2], -5.732051, 1e-4);
}

TEST(HourTables, EastWestWall) {
    const Tables t = tables(45, 90);
    const size_t h = *find(t.lines, kEqHeader);
    EXPECT_EQ(fields(t.lines[h + 9].text), (std::vector<std::string>{"00.00", "12.00", "none"}));
    const size_t d = *find(t.lines, kDistHeader);
    EXPECT_EQ(fields(t.lines[d + 9].text), std::vector<std::string>{"12.00"});
    const auto dr = fields(t.lines[d + 1].text);
    ASSERT_EQ(dr.size(), 7u);
    EXPECT_EQ(dr[1], "infinite");
    EXPECT_EQ(dr[2], "infinite");
    EXPECT_EQ(dr[4], "infinite");
    // Both passes under one header, parted by a line of two blanks.
    const auto f = t.rows(kFrameHeader);
    ASSERT_EQ(f.size(), 17u);
    EXPECT_EQ(f[0].size(), 8u);
    const size_t fh = *find(t.lines, kFrameHeader);
    EXPECT_EQ(t.lines[fh + 18].text, "  ");
    EXPECT_EQ(fields(t.lines[fh + 19].text).size(), 8u);
    EXPECT_EQ(fields(t.lines[fh + 35].text).size(), 8u);
    EXPECT_EQ(count(t.lines, kFrameHeader), 1u);
    EXPECT_FALSE(find(t.lines, " CP = "));
    EXPECT_EQ(after(t.lines, " px = "), "0   py = 0");
}

TEST(HourTables, SubdivisionOutOfRangeWritesOneLine) {
    // (An empty or zero subdivision reads as whole hours.)
    for (const char* n : {"1e9", "250"}) {
        SCOPED_TRACE(n);
        ReportProgram p;
        p.place(45, 0);
        p.txt("TxtHour").Change = nullptr; // the panel itself refuses 0
        p.txt("TxtHour").setText(n);
        p.chk("ckFunction").setValue(1);
        p.run();
        const auto lines = p.data();
        EXPECT_EQ(lines.back().text, "Hour tables need an hour subdivision above 0 and below 75");
        EXPECT_FALSE(find(lines, "Abscissas of the solstices-horizon intersections"));
        EXPECT_TRUE(p.zire->ShapeRecords().empty());
    }
    // A negative subdivision is refused by name: Data writes nothing.
    ReportProgram p;
    p.place(45, 0);
    p.txt("TxtHour").Change = nullptr;
    p.txt("TxtHour").setText("-1");
    p.chk("ckFunction").setValue(1);
    p.run();
    p.host.messages.clear();
    EXPECT_TRUE(p.data().empty());
    EXPECT_EQ(p.host.messages, std::vector<std::string>{"Hour fraction: -1 is refused; it must not be negative."});
}

TEST(HourTables, MarksPAndCOnTheDrawing) {
    ReportProgram p;
    p.place(45, 30);
    p.txt("TxtStilo").setText("2");
    p.chk("ckFunction").setValue(1);
    p.run();
    p.data();
    const oracle::Dial pl(45, 30, 0, 2);
    const Pt P = pt(pl.shadow(pl.hourAngle(pl.plane.n), 0)), C = pt(pl.centre());
    const auto& shapes = p.zire->ShapeRecords();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Kind, 'C');
    EXPECT_NEAR(shapes[0].X1, P.x, 1e-6);
    EXPECT_NEAR(shapes[0].Y1, -P.y, 1e-6);
    EXPECT_EQ(shapes[0].X2, 0.02);
    EXPECT_EQ(shapes[0].Color, Palette16(12));
    const auto& tx = p.zire->TextRecords();
    const TextRecord& mp = tx[tx.size() - 2];
    const TextRecord& mc = tx.back();
    EXPECT_EQ(mp.Text.substr(0, 2), "P ");
    EXPECT_NEAR(mp.X1, P.x * 10 / 9, 1e-6);
    EXPECT_NEAR(mp.Y1, -P.y, 1e-6);
    EXPECT_EQ(mc.Text.substr(0, 2), "C ");
    EXPECT_NEAR(mc.X1, C.x * 10 / 9, 1e-6);
    EXPECT_NEAR(mc.Y1, -C.y, 1e-6);
    EXPECT_TRUE(p.zire->LineRecords().empty());
}
// On the equator a wall facing due south or north is the equator's own
// plane: the style stands square to it and the equinox sun grazes it, so the
// equinoctial line, with P, lies at infinity. Its distances from P and from
// the centre are infinite, save the noon line's, which runs through P (0, as
// at every latitude north of it); in the Italic and Babylonian tables that
// row is the substyle, the vertical through the foot.
TEST(HourTables, EquatorsOwnPlaneHasItsEquinoctialLineAtInfinity) {
    for (double D : {0.0, 180.0})
        for (bool babylonian : {false, true}) {
            SCOPED_TRACE(std::to_string(D) + (babylonian ? " bab" : " ita"));
            const oracle::Dial pl(0, D, 0);
            ASSERT_NEAR(std::abs(pl.styleSine()), 1, 1e-15);
            for (double H : {-1.0, 0.3, 2.0}) ASSERT_NEAR(pl.lit(H, 0), 0, 1e-15);
            const Tables t = tables(0, D, 1, babylonian);
            const size_t eq = *find(t.lines, kEqHeader), dist = *find(t.lines, kDistHeader);
            const double solstice = 1 / std::tan(rad(23.445)); // circles about the foot, L = 1
            for (int r = 0; r <= 16; ++r) {
                const double H = -120 + 15 * r;
                SCOPED_TRACE(H);
                const auto e = fields(t.lines[eq + 1 + r].text);
                ASSERT_EQ(e.size(), 3u);
                EXPECT_EQ(e[2], H == 0 ? "0" : std::abs(H) == 90 ? "none" : "infinite");
                const auto f = fields(t.lines[dist + 1 + r].text);
                ASSERT_EQ(f.size(), 7u);
                EXPECT_NEAR(std::strtod(f[1].c_str(), nullptr), solstice, 1e-4);
                EXPECT_NEAR(std::strtod(f[2].c_str(), nullptr), solstice, 1e-4);
                for (int k = 4; k < 7; ++k) EXPECT_EQ(f[k], "infinite");
            }
            EXPECT_EQ(after(t.lines, " CP = "), "infinite");
            EXPECT_EQ(after(t.lines, " px = "), "0   py = infinite");
            // No remainder of the stored pi stands for infinity anywhere.
            for (const auto& row : t.lines)
                for (const auto& f : fields(row.text)) {
                    const double v = std::strtod(f.c_str(), nullptr);
                    if (std::isfinite(v)) {
                        EXPECT_LT(std::abs(v), 1e6) << row.text;
                    }
                }
            // The noon row: the line through the shadows of that hour at
            // declinations +15 and -15 is the vertical through the foot.
            const double label = babylonian ? 6 : 18;
            const Pt a = hourLinePoint(pl, label, babylonian, rad(15)), b = hourLinePoint(pl, label, babylonian, rad(-15));
            ASSERT_NEAR(a.x, 0, 1e-9);
            ASSERT_NEAR(b.x, 0, 1e-9);
            for (const char* header : {kItalic1, kItalic2}) {
                const size_t at = *find(t.lines, header);
                bool seen = false;
                for (size_t k = at + 1; k < t.lines.size() && k <= at + 12; ++k) {
                    const auto f = fields(t.lines[k].text);
                    if (f.size() != 5 || std::strtod(f[0].c_str(), nullptr) != label) continue;
                    EXPECT_EQ(f[2], "none");
                    EXPECT_EQ(f[4], "0.000");
                    seen = true;
                }
                EXPECT_TRUE(seen) << header;
            }
        }
}

} // namespace
