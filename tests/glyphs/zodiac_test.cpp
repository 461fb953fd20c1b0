// The zodiac signs, checked against their geometric construction (circle
// crossings, tangencies, closed outlines) rather than against their tables.
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "glyphs/Glyphs.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {
using SignFn = void (*)(double, double, double, double);
constexpr double kPi = std::numbers::pi;
constexpr double kStoredPi = 3.141592654;

// --- The recorded calls ------------------------------------------------------

struct Call {
    char kind;             // 'L', 'C' or 'P'
    double x1, y1, x2, y2; // line ends; circle centre in x1, y1; point in x1, y1
    double r, start, end;
    int32_t colour;
    int32_t fill;
    double aspect;
};

std::vector<Call> recorded(const daZire& z) {
    std::vector<Call> out;
    size_t li = 0, si = 0, pi = 0;
    for (char k : z.DrawKinds()) {
        Call c{k, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        if (k == 'L') {
            const LineRecord& l = z.LineRecords()[li++];
            c = {k, l.X1, l.Y1, l.X2, l.Y2, 0, 0, 0, l.Color, 0, 0};
            EXPECT_EQ(l.DrawWidth, 0);
            EXPECT_EQ(z.layerName(l.layer), "Line");
        } else if (k == 'C') {
            const ShapeRecord& s = z.ShapeRecords()[si++];
            c = {k, s.X1, s.Y1, 0, 0, s.X2, s.Extra1.number, s.Extra2.number, s.Color, s.FillColor, s.Y2};
            EXPECT_EQ(z.layerName(s.layer), "Circle");
        } else if (k == 'P') {
            const PointRecord& p = z.PointRecords()[pi++];
            c = {k, p.X1, p.Y1, 0, 0, 0, 0, 0, p.Color, 0, 0};
            EXPECT_EQ(z.layerName(p.layer), "Point");
        }
        out.push_back(c);
    }
    return out;
}

struct Zodiac : ::testing::Test {
    TestProgram program;
    Zodiac() {
        // Room for Capricorn's dots at height 28 (plot x -10.5, y -12).
        program.zire->ShiftX(12);
        program.zire->ShiftY(13);
    }
    std::vector<Call> draw(SignFn sign, double height, double x, double y, double angleDeg) {
        program.zire->Clear();
        program.txt("txtZodiacsize").setText(std::to_string(height));
        sign(x, y, angleDeg, 0);
        return recorded(*program.zire);
    }
    std::vector<Call> upright(SignFn sign) { return draw(sign, 28, 0, 0, 90); }
};

// --- Design geometry (exact pi) -----------------------------------------------

struct Pt {
    double a, b;
};
double rad(double deg) {
    return deg * kPi / 180;
}
double deg(double r) {
    return r * 180 / kPi;
}
Pt polar(Pt c, double r, double degrees) {
    return {c.a + r * std::cos(rad(degrees)), c.b + r * std::sin(rad(degrees))};
}
double direction(Pt from, Pt to) {
    return deg(std::atan2(to.b - from.b, to.a - from.a));
}
double dist(Pt p, Pt q) {
    return std::hypot(p.a - q.a, p.b - q.b);
}
// The crossing of two circles nearer to a rough hint.
Pt meet(Pt c1, double r1, Pt c2, double r2, Pt hint) {
    const double d = dist(c1, c2);
    const double along = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    const double off = std::sqrt(r1 * r1 - along * along);
    const Pt m{c1.a + along * (c2.a - c1.a) / d, c1.b + along * (c2.b - c1.b) / d};
    const Pt p{m.a - off * (c2.b - c1.b) / d, m.b + off * (c2.a - c1.a) / d};
    const Pt q{m.a + off * (c2.b - c1.b) / d, m.b - off * (c2.a - c1.a) / d};
    return dist(p, hint) < dist(q, hint) ? p : q;
}
// Upright design units to the plot at height 28, centre (0,0), rotation 90.
Pt plotOf(Pt u) {
    return {u.a / 2, -u.b / 2};
}
// Cancer's design frame is turned 45 degrees from the upright one.
Pt unturn(Pt d) {
    return {(d.a - d.b) / std::sqrt(2.0), (d.a + d.b) / std::sqrt(2.0)};
}
// An angle that passes an arc is brought into [0, 2 pi) for comparison.
double wrap(double r) {
    r = std::fmod(r, 2 * kPi);
    return r < 0 ? r + 2 * kPi : r;
}
double angleGap(double p, double q) {
    const double d = std::fabs(wrap(p) - wrap(q));
    return std::min(d, 2 * kPi - d);
}

constexpr double kTol = 1e-4; // plot metres at height 28 (2e-4 design units)

void expectLine(const Call& c, Pt from, Pt to, int colour) {
    ASSERT_EQ(c.kind, 'L');
    const Pt p = plotOf(from), q = plotOf(to);
    EXPECT_NEAR(c.x1, p.a, kTol);
    EXPECT_NEAR(c.y1, p.b, kTol);
    EXPECT_NEAR(c.x2, q.a, kTol);
    EXPECT_NEAR(c.y2, q.b, kTol);
    EXPECT_EQ(c.colour, Palette16(colour));
}
void expectArc(const Call& c, Pt centre, double r, double fromDeg, double toDeg, int colour) {
    ASSERT_EQ(c.kind, 'C');
    const Pt p = plotOf(centre);
    EXPECT_NEAR(c.x1, p.a, kTol);
    EXPECT_NEAR(c.y1, p.b, kTol);
    EXPECT_NEAR(c.r, r / 2, kTol);
    EXPECT_LT(angleGap(c.start, rad(fromDeg)), 1e-6);
    EXPECT_LT(angleGap(c.end, rad(toDeg)), 1e-6);
    EXPECT_EQ(c.colour, Palette16(colour));
    EXPECT_EQ(c.fill, -1);
    EXPECT_EQ(c.aspect, 1);
}
void expectCircle(const Call& c, Pt centre, double r, int colour) {
    ASSERT_EQ(c.kind, 'C');
    const Pt p = plotOf(centre);
    EXPECT_NEAR(c.x1, p.a, kTol);
    EXPECT_NEAR(c.y1, p.b, kTol);
    EXPECT_NEAR(c.r, r / 2, kTol);
    EXPECT_EQ(c.start, 0);
    EXPECT_EQ(c.end, 0);
    EXPECT_EQ(c.colour, Palette16(colour));
    EXPECT_EQ(c.fill, -1);
    EXPECT_EQ(c.aspect, 1);
}

// --- The twelve signs ----------------------------------------------------------

struct Sign {
    const char* name;
    SignFn draw;
    const char* kinds;          // runs such as "L72 P": kind letter and count
    std::map<int, int> colours; // palette index -> calls
    bool closed;                // the whole outline is closed
};

const Sign kSigns[] = {
    {"Aries", DrawSignAries, "L24", {{15, 24}}, true},
    {"Capricorn", DrawSignCapricorn, "L72 L P L L6 L P", {{15, 46}, {11, 33}, {14, 3}, {13, 1}}, true},
    {"Cancer", DrawSignCancer, "L50 C2 L48", {{12, 98}, {13, 2}}, false},
    {"Libra", DrawSignLibra, "C2 L12", {{3, 2}, {12, 10}, {11, 2}}, true},
    {"Gemini", DrawSignGemini, "C4 L8", {{12, 8}, {3, 4}}, false},
    {"Taurus", DrawSignTaurus, "C5", {{12, 2}, {11, 3}}, true},
    {"Aquarius", DrawSignAquarius, "C12 L4", {{11, 12}, {12, 4}}, true},
    {"Sagittarius", DrawSignSagittarius, "L12", {{11, 4}, {12, 8}}, true},
    {"Scorpio", DrawSignScorpio, "C6 L9 C2 L5", {{12, 19}, {3, 2}, {6, 1}}, true},
    {"Virgo", DrawSignVirgo, "C8 L35", {{3, 24}, {9, 12}, {12, 4}, {11, 3}}, false},
    {"Leo", DrawSignLeo, "L18 C L30", {{3, 36}, {5, 6}, {15, 6}, {2, 1}}, true},
    {"Pisces", DrawSignPisces, "L48 C", {{11, 49}}, true},
};

std::string expand(const char* runs) {
    std::string out;
    for (const char* p = runs; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        const char kind = *p++;
        int n = 0;
        while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
        out.append(n ? n : 1, kind);
    }
    return out;
}

TEST_F(Zodiac, EverySignMakesItsCallsInOrderAndColours) {
    for (const Sign& s : kSigns) {
        SCOPED_TRACE(s.name);
        const auto calls = upright(s.draw);
        EXPECT_EQ(program.zire->DrawKinds(), expand(s.kinds));
        std::map<int32_t, int> got, want;
        for (const Call& c : calls) ++got[c.colour];
        for (auto [index, n] : s.colours) want[Palette16(index)] = n;
        EXPECT_EQ(got, want);
    }
}

// Outline closure: every end of a line or arc meets the end of another call.
std::vector<Pt> ends(const std::vector<Call>& calls) {
    std::vector<Pt> out;
    for (const Call& c : calls) {
        if (c.kind == 'L') {
            out.push_back({c.x1 * 2, -c.y1 * 2});
            out.push_back({c.x2 * 2, -c.y2 * 2});
        } else if (c.kind == 'C' && c.end != 0) {
            const Pt centre{c.x1 * 2, -c.y1 * 2};
            out.push_back(polar(centre, c.r * 2, deg(c.start)));
            out.push_back(polar(centre, c.r * 2, deg(c.end)));
        }
    }
    return out;
}
void expectJoined(const std::vector<Pt>& e) {
    for (size_t i = 0; i < e.size(); ++i) {
        double best = 1e9;
        for (size_t j = 0; j < e.size(); ++j)
            if (j / 2 != i / 2) best = std::min(best, dist(e[i], e[j]));
        EXPECT_LT(best, 1e-4) << "open end at (" << e[i].a << ", " << e[i].b << ")";
    }
}

TEST_F(Zodiac, ClosedOutlinesClose) {
    for (const Sign& s : kSigns) {
        if (!s.closed) continue;
        SCOPED_TRACE(s.name);
        expectJoined(ends(upright(s.draw)));
    }
}

TEST_F(Zodiac, OpenSignsCloseWhereTheirBandsEnd) {
    std::vector<Call> calls;
    auto first = [&](int call) { return Pt{calls[call - 1].x1 * 2, -calls[call - 1].y1 * 2}; };

    // Cancer: each tail cap runs from its band's outer edge to its inner edge.
    calls = upright(DrawSignCancer);
    EXPECT_LT(dist(first(43), first(65)), 1e-4); // lower cap / lower outer edge
    EXPECT_LT(dist(first(46), first(89)), 1e-4); // lower cap / lower inner edge
    EXPECT_LT(dist(first(47), first(53)), 1e-4); // upper cap / upper outer edge
    EXPECT_LT(dist(first(50), first(77)), 1e-4); // upper cap / upper inner edge
    // The upper inner edge stops short of the ring's first point.
    EXPECT_NEAR(dist(first(88), first(1)), 0.3232, 1e-4);

    // Virgo: the two edges of the tail meet at its point and at their joints.
    calls = upright(DrawSignVirgo);
    const Pt tailPoint{28 - (49 * std::sqrt(2.0) - 43), -28};
    EXPECT_LT(dist(first(32), tailPoint), 1e-4);  // outer edge begins at the point
    EXPECT_LT(dist(first(38), tailPoint), 1e-4);  // inner edge too
    EXPECT_LT(dist(first(20), first(43)), 1e-4);  // the inner edge's two arcs meet
    EXPECT_LT(dist(first(26), first(37)), 1e-4);  // the outer edge's two arcs meet
    EXPECT_LT(dist(first(25), Pt{22, 21}), 1e-4); // inner edge leaves the fourth arch
    EXPECT_LT(dist(first(31), Pt{28, 21}), 1e-4); // outer edge leaves it
}

// --- First and last calls at height 28, rotation 90, from the construction ----

TEST_F(Zodiac, AriesHornsFromFootAndCrotch) {
    const auto c = upright(DrawSignAries);
    const Pt outer{70, -28}, inner{-56, -28};
    const double tip = direction(outer, {28, 28});
    expectLine(c[0], {0, -28}, polar(outer, 70, 180 + (tip - 180) / 6), 15);
    const double a = direction(inner, {-28, 28}), b = direction(inner, {0, 0});
    expectLine(c[23], {0, 0}, polar(inner, dist(inner, {0, 0}), a + 5 * (b - a) / 6), 15);
    expectLine(c[5], {28, 28}, polar(outer, 70, 180 + 5 * (tip - 180) / 6), 15);
}

TEST_F(Zodiac, CapricornStemStartsOnTheTailAndEndsOnTheBar) {
    const auto c = upright(DrawSignCapricorn);
    const Pt stem{28, -5};
    const Pt from = meet(stem, 36, {4, -33}, 33, {-8, -2});
    const Pt to = meet(stem, 36, {12, -64}, 87, {5, 23});
    const double s = direction(stem, from), e = direction(stem, to);
    expectLine(c[0], from, polar(stem, 36, s + (e - s) / 6), 15);
    // The straight part of the stem leaves its curve along the tangent at 140 degrees.
    const Pt joint = polar({28, -9.65733}, 33.85538, 140);
    const Pt corner{joint.a + (28 - joint.b) / std::tan(rad(50)), 28};
    expectLine(c[72], joint, corner, 14);
    ASSERT_EQ(c[73].kind, 'P');
    EXPECT_NEAR(c[73].x1, joint.a / 2, kTol);
    ASSERT_EQ(c[82].kind, 'P');
    EXPECT_NEAR(c[82].x1, -10.5, kTol);
    EXPECT_NEAR(c[82].y1, -12, kTol);
    EXPECT_EQ(c[82].colour, Palette16(14));
}

TEST_F(Zodiac, CancerRingAndInnerEdge) {
    const auto c = upright(DrawSignCancer);
    const Pt leftRing = unturn({-14, 15.5});
    expectLine(c[0], polar(leftRing, 12.5, 90), polar(leftRing, 12.5, 75), 12);
    expectCircle(c[50], unturn({-14, 14}), 8, 13);
    expectCircle(c[51], unturn({14, -14}), 8, 13);
    // Lower inner edge: from its crossing with the lower cap to its crossing with the right ring.
    const Pt edge{14, 10}, cap{-14, 15.5}, ring{14, -15.5};
    const Pt start = meet(edge, 35.62, cap, 14.5, {-3, -20});
    const Pt end = meet(edge, 35.62, ring, 12.5, {5, -25});
    const double s = direction(edge, start) + 360, e = direction(edge, end) + 360;
    const Pt p11 = polar(edge, 35.62, s + 11 * (e - s) / 12);
    expectLine(c[99], unturn(end), unturn(p11), 12);
}

TEST_F(Zodiac, LibraArchMeetsTheArms) {
    const auto c = upright(DrawSignLibra);
    const double half = deg(std::acos(2.0 / 14));
    expectArc(c[0], {0, 3}, 14, 270 + half, 270 - half, 3);
    EXPECT_NEAR(c[0].start, 6.1398377, 1e-7);
    EXPECT_NEAR(c[0].end, 3.2849402, 1e-7);
    expectArc(c[1], {0, 3}, 8, 0, 180, 3);
    expectLine(c[2], {-28, 1}, {-std::sqrt(192.0), 1}, 12);
    expectLine(c[13], {28, -11}, {28, -17}, 12);
}

TEST_F(Zodiac, GeminiPostsEndOnTheBars) {
    const auto c = upright(DrawSignGemini);
    const double half = deg(std::asin(28.0 / 53));
    expectArc(c[0], {0, 73}, 53, 270 - half, 270 + half, 12);
    for (int i = 0; i < 4; ++i) {
        const double a = std::array<double, 4>{3, 9, -3, -9}[i];
        const double s = std::sqrt(92.9 * 92.9 - a * a);
        expectLine(c[4 + i], {a, 109.9 - s}, {a, s - 109.9}, 3);
    }
    expectLine(c[11], {28, -28}, {28, -(109.9 - std::sqrt(92.9 * 92.9 - 28 * 28))}, 12);
}

TEST_F(Zodiac, TaurusRingOpensWhereTheHornsCrossIt) {
    const auto c = upright(DrawSignTaurus);
    const double b0 = 1532.0 / 44; // circle through the tips and (0, 6)
    const Pt crossing = meet({0, -8}, 20, {0, b0}, b0 - 6, {11, 8});
    const double gap = direction({0, -8}, crossing);
    expectArc(c[0], {0, -8}, 20, 180 - gap, gap, 12);
    expectCircle(c[1], {0, -8}, 14, 12);
    const double tip = deg(std::atan2(28, 16.5));
    expectArc(c[4], {0, 44.5}, 32.5, 270 - tip, 270 + tip, 11);
}

TEST_F(Zodiac, AquariusWavesAndCaps) {
    const auto c = upright(DrawSignAquarius);
    const double r = ((28.0 / 3) * (28.0 / 3) + 9) / 6;
    const double w = deg(std::acos((r - 3) / r));
    expectArc(c[0], {-56.0 / 3, r}, r, 270 - w, 270 + w, 11); // dips to 0 from level 3
    expectArc(c[4], {0, 6 - r}, r, 90 - w, 90 + w, 11);
    expectLine(c[15], {28, -9}, {28, -3}, 12);
}

TEST_F(Zodiac, SagittariusShaftAndFeather) {
    const auto c = upright(DrawSignSagittarius);
    const double shaft = -17 + 11 * 3.0 / 14;
    expectLine(c[0], {shaft, 3}, {14, 3}, 11);
    expectLine(c[8], {-17, 14}, {shaft, 3}, 12);
    expectLine(c[11], {-28, -14}, {-17, -14}, 12);
}

TEST_F(Zodiac, ScorpioAndVirgoArches) {
    const auto s = upright(DrawSignScorpio);
    expectArc(s[0], {-21, 21}, 7, 0, 180, 12);
    EXPECT_EQ(s[0].start, 0);
    EXPECT_EQ(s[0].end, kStoredPi);
    EXPECT_EQ(s[15].end, kStoredPi + kStoredPi); // the U's end stays a full turn
    expectLine(s[21], {32, 0}, {28, 0}, 12);

    const auto v = upright(DrawSignVirgo);
    expectArc(v[0], {-21, 21}, 7, 0, 180, 9);
    const double r = 49 * std::sqrt(2.0) - 43; // touches the inner edge's circle
    expectLine(v[42], polar({28, -28}, r, 135), polar({28, -28}, r, 142.5), 3);
}

// Leo's neck centre lies where the circles about the head (30 - 11.5665) and
// the loop (30 + 12) cross; its tail circles touch the head circles.
TEST_F(Zodiac, LeoTangenciesAndJoints) {
    const auto c = upright(DrawSignLeo);
    const Pt head{5.5, 28 - 16.5665};
    // A tail circle standing on (28,-28) that touches the outer head circle, by bisection.
    double lo = 1, hi = 40;
    for (int i = 0; i < 200; ++i) {
        const double m = (lo + hi) / 2;
        (dist({28, m - 28}, head) > m + 16.5665 ? lo : hi) = m;
    }
    const Pt tail{28, lo - 28};
    const double s = direction(tail, head);
    expectLine(c[0], {28, -28}, polar(tail, lo, s + 5 * (270 - s) / 6), 3);
    expectCircle(c[18], {-17, -13}, 8, 2);

    const Pt neck = meet(head, 30 - 11.5665, {-16, -12.5}, 42, {22, 4});
    const double from = direction(neck, head) + 360; // the head touches the neck here
    const Pt crossing = meet(neck, 35, {-16, -12.5}, 12, {-12, -1});
    const double to = from + std::fmod(direction(neck, crossing) - from + 720, 360);
    expectLine(c[48], polar(neck, 35, from), polar(neck, 35, from + (to - from) / 6), 15);
    EXPECT_NEAR(from - 360, 157.218634, 1e-5);
}

TEST_F(Zodiac, PiscesCrescentsFromTheAxisToTheCorners) {
    const auto c = upright(DrawSignPisces);
    const Pt concave{-44.5, 0};
    const double sweep = direction(concave, {-28, 28});
    expectLine(c[0], polar(concave, 32.5, sweep / 6), {-12, 0}, 11);
    expectLine(c[5], polar(concave, 32.5, 5 * sweep / 6), {-28, 28}, 11);
    expectCircle(c[48], {0, 0}, 6, 11);
}

// --- Rotation, size and position ----------------------------------------------

TEST_F(Zodiac, RotationScaleAndCentreTurnTheUprightSign) {
    struct Pose {
        double angle, height, x, y;
    } poses[] = {{0, 0.7, 0.3, -0.2},   {37, 0.05, -1, 0.5},    {180, 1.3, 0, 0}, {271, 0.4, 2, 1},
                 {-123, 0.9, 0.1, 0.1}, {450, 0.3, -0.5, -0.5}, {90, 2, 1.5, -1}};
    for (const Sign& s : kSigns) {
        const auto ref = upright(s.draw);
        for (const Pose& p : poses) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(p.angle));
            const auto got = draw(s.draw, p.height, p.x, p.y, p.angle);
            ASSERT_EQ(got.size(), ref.size());
            const double turn = rad(p.angle - 90), k = p.height / 28; // upright metres at 28 -> this size
            auto place = [&](double px, double py) {                  // a plot point of the upright sign
                const double a = px * k, b = -py * k;
                return Pt{p.x + a * std::cos(turn) - b * std::sin(turn),
                          -(p.y + a * std::sin(turn) + b * std::cos(turn))};
            };
            const double tol = 1e-8 * std::max(1.0, p.height);
            for (size_t i = 0; i < got.size(); ++i) {
                const Call &g = got[i], &r = ref[i];
                ASSERT_EQ(g.kind, r.kind);
                EXPECT_EQ(g.colour, r.colour);
                const Pt e1 = place(r.x1, r.y1);
                EXPECT_NEAR(g.x1, e1.a, tol);
                EXPECT_NEAR(g.y1, e1.b, tol);
                if (g.kind == 'L') {
                    const Pt e2 = place(r.x2, r.y2);
                    EXPECT_NEAR(g.x2, e2.a, tol);
                    EXPECT_NEAR(g.y2, e2.b, tol);
                } else if (g.kind == 'C') {
                    EXPECT_NEAR(g.r, r.r * k, tol);
                    if (r.end == 0) {
                        EXPECT_EQ(g.end, 0);
                    } else {
                        EXPECT_LT(angleGap(g.start, r.start + turn), 1e-8);
                        EXPECT_LT(angleGap(g.end, r.end + turn), 1e-8);
                    }
                }
            }
        }
    }
}

TEST_F(Zodiac, ArcAnglesStayWithinOneTurnAtEveryWholeDegree) {
    for (const Sign& s : kSigns) {
        std::vector<bool> arcs; // true arcs, as against whole circles
        for (const Call& c : upright(s.draw)) arcs.push_back(c.kind == 'C' && c.end != 0);
        for (int angle = -270; angle <= 450; ++angle) {
            const auto calls = draw(s.draw, 0.5, 0, 0, angle);
            ASSERT_EQ(calls.size(), arcs.size());
            for (size_t i = 0; i < calls.size(); ++i) {
                if (!arcs[i]) continue;
                const Call& c = calls[i];
                ASSERT_GE(c.start, 0) << s.name << " " << angle;
                ASSERT_LE(c.start, kStoredPi + kStoredPi) << s.name << " " << angle;
                ASSERT_GT(c.end, 0) << s.name << " " << angle;
                ASSERT_LE(c.end, kStoredPi + kStoredPi) << s.name << " " << angle;
            }
        }
    }
}

// An arc ending on 0 would reach the plot as a whole circle.
TEST_F(Zodiac, HalfArcsEndingOnZeroStayHalfArcs) {
    auto libra = draw(DrawSignLibra, 28, 0, 0, -90);
    EXPECT_EQ(libra[1].start, kStoredPi);
    EXPECT_EQ(libra[1].end, kStoredPi + kStoredPi);
    auto scorpio = draw(DrawSignScorpio, 28, 0, 0, -270);
    EXPECT_EQ(scorpio[15].end, kStoredPi + kStoredPi);
    EXPECT_NEAR(scorpio[15].start, kStoredPi, 1e-9);
}

TEST_F(Zodiac, TurnedArcsAsTheyReachThePlot) {
    // Libra at 180: the outer arc's start comes back by one turn.
    auto libra = draw(DrawSignLibra, 28, 0, 0, 180);
    EXPECT_NEAR(libra[0].start, 1.4274488, 1e-7);
    EXPECT_NEAR(libra[0].end, 4.8557365, 1e-7);
    EXPECT_NEAR(libra[0].x1, -1.5, 1e-9);
    // Aquarius at 0: each rise runs through 0 degrees.
    auto aquarius = draw(DrawSignAquarius, 28, 0, 0, 0);
    EXPECT_NEAR(aquarius[4].start, 5.661188748, 1e-8);
    EXPECT_NEAR(aquarius[4].end, 0.621996560, 1e-8);
}

// --- Height, colours and failures ----------------------------------------------

TEST_F(Zodiac, HeightZeroCollapsesOntoTheCentreButPiscesDrawsNothing) {
    for (const Sign& s : kSigns) {
        SCOPED_TRACE(s.name);
        program.zire->Clear();
        program.txt("txtZodiacsize").setText("");
        if (s.draw == DrawSignPisces) {
            EXPECT_THROW(s.draw(1, 2, 90, 0), StepFailure);
            EXPECT_TRUE(program.zire->DrawKinds().empty());
            continue;
        }
        s.draw(1, 2, 90, 0);
        const auto calls = recorded(*program.zire);
        EXPECT_EQ(program.zire->DrawKinds(), expand(s.kinds));
        for (const Call& c : calls) {
            EXPECT_EQ(c.x1, 1);
            EXPECT_EQ(c.y1, -2);
            if (c.kind == 'L') {
                EXPECT_EQ(c.x2, 1);
                EXPECT_EQ(c.y2, -2);
            }
            if (c.kind == 'C') {
                EXPECT_EQ(c.r, 0);
            }
        }
    }
}

TEST_F(Zodiac, HeightIsReadOnEveryCallAndTheFourthValueIsIgnored) {
    const auto a = draw(DrawSignTaurus, 28, 0, 0, 90);
    program.txt("txtZodiacsize").setText("14");
    program.zire->Clear();
    DrawSignTaurus(0, 0, 90, 12345);
    const auto b = recorded(*program.zire);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(b[i].r, a[i].r / 2, 1e-12);
        EXPECT_NEAR(b[i].y1, a[i].y1 / 2, 1e-12);
    }
}

TEST_F(Zodiac, ColoursIgnoreTheDisplayOptions) {
    gOptions().IXBackColor(kWhite);
    gOptions().IXMultiColor(false);
    const auto c = upright(DrawSignAries);
    for (const Call& call : c) EXPECT_EQ(call.colour, kWhite);
    const auto l = upright(DrawSignLibra);
    EXPECT_EQ(l[0].colour, Palette16(3));
}

TEST_F(Zodiac, AFailureAbandonsTheRestOfTheSign) {
    // Near the top of the number range the arrowhead's corner (32 units out)
    // overflows while the strokes before it still fit.
    program.zire->Clear();
    program.txt("txtZodiacsize").setText("2e307");
    EXPECT_THROW(DrawSignScorpio(1.69e308, 0, 90, 0), StepFailure);
    EXPECT_EQ(program.zire->DrawKinds(), expand("C6 L9 C2 L2"));
    for (const LineRecord& l : program.zire->LineRecords())
        EXPECT_TRUE(std::isfinite(l.X1) && std::isfinite(l.X2));

    // A centre that is not a number fails before any stroke.
    for (const Sign& s : kSigns) {
        program.zire->Clear();
        program.txt("txtZodiacsize").setText("0.03");
        EXPECT_THROW(s.draw(std::numeric_limits<double>::quiet_NaN(), 0, 90, 0), StepFailure) << s.name;
        EXPECT_THROW(s.draw(0, 0, std::numeric_limits<double>::infinity(), 0), StepFailure) << s.name;
        EXPECT_TRUE(program.zire->DrawKinds().empty()) << s.name;
    }
}

} // namespace
