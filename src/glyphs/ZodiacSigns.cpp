// Gemini, Taurus, Aquarius, Sagittarius, Scorpio, Virgo, Leo and Pisces.
#include "common/DialState.h"
#include "common/Failure.h"
#include "glyphs/Glyphs.h"
#include "glyphs/ZodiacFrame.h"

#include <array>
#include <cmath>

using namespace zodiac;

namespace {
using B = ArcAngle::Base;

// Two bowed bars joined by two posts. The posts end on the inner edges of
// the bars, found in units so that they meet them at every size.
constexpr double kGeminiOuterHalf = 31.8907918; // sin = 28/53
constexpr double kGeminiInnerHalf = 17.56118;
constexpr double kGeminiInnerRadius = 92.9, kGeminiInnerCentre = 109.9;
constexpr double kGeminiCapEnd = 21.32003613;
constexpr Stroke kGeminiBars[] = {
    arc(0, 73, 53, {B::ThreeQuarters, -kGeminiOuterHalf}, {B::ThreeQuarters, kGeminiOuterHalf}, 12),
    arc(0, kGeminiInnerCentre, kGeminiInnerRadius, {B::ThreeQuarters, -kGeminiInnerHalf},
        {B::ThreeQuarters, kGeminiInnerHalf}, 12),
    arc(0, -kGeminiInnerCentre, kGeminiInnerRadius, {B::Quarter, -kGeminiInnerHalf},
        {B::Quarter, kGeminiInnerHalf}, 12),
    arc(0, -73, 53, {B::Quarter, -kGeminiOuterHalf}, {B::Quarter, kGeminiOuterHalf}, 12),
};
constexpr double kGeminiPosts[] = {3, 9, -3, -9};
constexpr Stroke kGeminiCaps[] = {
    line(-28, 28, -28, kGeminiCapEnd, 12),
    line(28, 28, 28, kGeminiCapEnd, 12),
    line(-28, -28, -28, -kGeminiCapEnd, 12),
    line(28, -28, 28, -kGeminiCapEnd, 12),
};

// A ring with a crescent of horns resting on it.
constexpr double kHornLowerCentre = 34.8181818, kHornLowerRadius = 28.8181818;
constexpr Stroke kTaurus[] = {
    arc(0, -8, 20, {B::Rotation, 35.0043714}, {B::Rotation, -35.0043714}, 12),
    circle(0, -8, 14, 12),
    arc(0, kHornLowerCentre, kHornLowerRadius, {B::ThreeQuarters, -76.31445321}, {B::ThreeQuarters, -23.46},
        11),
    arc(0, kHornLowerCentre, kHornLowerRadius, {B::ThreeQuarters, 23.46}, {B::ThreeQuarters, 76.31445321},
        11),
    arc(0, 44.5, 32.5, {B::ThreeQuarters, -59.48976259}, {B::ThreeQuarters, 59.48976259}, 11),
};

// Two wavy bands; each edge is three arcs over thirds of the width, each
// rising or dipping 3 units from its level.
constexpr double kWaveRadius = 16.0185185; // ((28/3)^2 + 3^2) / 6
constexpr double kWaveHalf = 35.63777777;
constexpr double kWaveSide = 18.66666;
constexpr Stroke dip(double a, double b) {
    return arc(a, b, kWaveRadius, {B::ThreeQuarters, -kWaveHalf}, {B::ThreeQuarters, kWaveHalf}, 11);
}
constexpr Stroke rise(double b) {
    return arc(0, b, kWaveRadius, {B::Quarter, -kWaveHalf}, {B::Quarter, kWaveHalf}, 11);
}
constexpr Stroke kAquarius[] = {
    dip(-kWaveSide, 16.0185185), dip(-kWaveSide, 22.0185185), dip(kWaveSide, 16.0185185),
    dip(kWaveSide, 22.0185185),  rise(-10.0185185),           rise(-4.0185185),
    dip(-kWaveSide, 10.0185185), dip(-kWaveSide, 4.0185185),  dip(kWaveSide, 10.0185185),
    dip(kWaveSide, 4.0185185),   rise(-16.0185185),           rise(-22.0185185),
    line(-28, 9, -28, 3, 12),    line(-28, -9, -28, -3, 12),  line(28, 9, 28, 3, 12),
    line(28, -9, 28, -3, 12),
};

// An arrow; the inner feather edges run parallel to the outer ones and stop
// on the shaft at -(14 + 9/14).
constexpr double kShaftEnd = -14.642857;
constexpr Stroke kSagittarius[] = {
    line(kShaftEnd, 3, 14, 3, 11),     line(kShaftEnd, -3, 14, -3, 11), line(14, 14, 14, 3, 11),
    line(14, -14, 14, -3, 11),         line(14, 14, 28, 0, 12),         line(14, -14, 28, 0, 12),
    line(-28, 14, -25, 0, 12),         line(-28, -14, -25, 0, 12),      line(-17, 14, kShaftEnd, 3, 12),
    line(-17, -14, kShaftEnd, -3, 12), line(-28, 14, -17, 14, 12),      line(-28, -14, -17, -14, 12),
};

// Arches over the stems: semicircles from 0 to 180 degrees.
constexpr Stroke arch(double a, double r, uint8_t colour) {
    return arc(a, 21, r, {B::Zero}, {B::Half}, colour);
}
constexpr Stroke kScorpio[] = {
    arch(-21, 7, 12),
    arch(-7, 7, 12),
    arch(7, 7, 12),
    arch(-24, 4, 12),
    arch(-10, 4, 12),
    arch(4, 4, 12),
    line(-20, 21, -20, -18, 12),
    line(-14, -18, -20, -18, 12),
    line(-6, 21, -6, -18, 12),
    line(0, -18, -6, -18, 12),
    line(8, 21, 8, -18, 12),
    line(22, 0, 22, -18, 6),
    line(-14, 21, -14, -18, 12),
    line(0, 21, 0, -18, 12),
    line(14, 21, 14, -18, 12),
    arc(18, -18, 10, {B::Half}, {B::Full}, 3),
    arc(18, -18, 4, {B::Half}, {B::Full}, 3),
    line(28, 0, 28, -18, 12),
    line(18, 0, 25, 7, 12),
    line(32, 0, 25, 7, 12),
    line(18, 0, 22, 0, 12),
    line(32, 0, 28, 0, 12),
};

// The sides of stem 3 break where the tail passes in front of them; the
// break points lie on the true circles of the tail.
constexpr Stroke kVirgo[] = {
    arch(-21, 7, 9),
    arch(-7, 7, 9),
    arch(7, 7, 9),
    arch(21, 7, 9),
    arch(-24, 4, 9),
    arch(-10, 4, 9),
    arch(4, 4, 9),
    arch(18, 4, 9),
    line(-20, 21, -20, -18, 9),
    line(-14, -18, -20, -18, 9),
    line(-6, 21, -6, -18, 9),
    line(0, -18, -6, -18, 9),
    line(8, -16.45105673, 8, -18, 11),
    line(8, 21, 8, -10.92651036, 11),
    line(14, -18, 8, -18, 11),
    line(-14, 21, -14, -18, 12),
    line(0, 21, 0, -18, 12),
    line(14, 21, 14, -3.979991994, 12),
    line(14, -10.30495169, 14, -18, 12),
    chords(-21, 21, 43, -45, 0, 6, 3),
    chords(-14, 21, 42, -49.39870536, 0, 6, 3),
    chords(39.01569537, -40.8516446, 39.46342671, 160.99445727, 130.60129466, 6, 3),
    chords(28, -28, 26.29646456, 180, 135, 6, 3),
};

// Leo: the head circles are fixed; the two tail circles and the centre of the
// neck circles follow from tangency and are solved on every call.
constexpr double kLeoTop = 28;
constexpr double kHeadA = 5.5;
constexpr double kHeadOuter = 16.5665, kHeadInner = 11.5665;
constexpr double kHeadB = kLeoTop - kHeadOuter;
constexpr double kNeckInner = 30, kNeckOuter = 35;
constexpr double kLoopA = -16, kLoopB = -12.5, kLoopRadius = 12;

struct LeoSolution {
    double outerTail, innerTail; // radii; the centres stand at (28, radius - 28)
    double neckA, neckB;
};

// A tail circle standing on the bottom corner (28,-28) that touches a head
// circle of radius r from outside.
double tailRadius(double r) {
    const double run = 28 - kHeadA;
    const double rise = 2 * kLeoTop - kHeadOuter; // head centre over the tail centre, plus the tail radius
    return cdiv(run * run + rise * rise - r * r, 2 * (r + rise));
}

LeoSolution solveLeo() {
    LeoSolution s;
    s.outerTail = tailRadius(kHeadOuter);
    s.innerTail = tailRadius(kHeadInner);
    // The neck centre lies 30 - 11.5665 from the head centre (enclosing the
    // inner head circle) and 30 + 12 from the loop centre (touching the loop).
    const double dHead = kNeckInner - kHeadInner;
    const double dLoop = kNeckInner + kLoopRadius;
    const double alpha = 2 * (kHeadA - kLoopA);
    const double beta = 2 * (kHeadB - kLoopB);
    const double K = (kHeadA * kHeadA - kLoopA * kLoopA) + (kHeadB * kHeadB - kLoopB * kLoopB) +
                     dLoop * dLoop - dHead * dHead;
    // On the line alpha p + beta q = K: q - headB = e - g p.
    const double g = cdiv(alpha, beta);
    const double e = cdiv(K, beta) - kHeadB;
    const double qa = 1 + g * g;
    const double qb = kHeadA + e * g;
    const double qc = kHeadA * kHeadA + e * e - dHead * dHead;
    s.neckA = cdiv(qb + csqrt(qb * qb - qa * qc), qa); // the larger root
    s.neckB = cdiv(K - alpha * s.neckA, beta);
    return s;
}

ChordArc leoArc(double startDeg, double sweepDeg, int n = 6) {
    ChordArc c;
    c.startDeg = startDeg;
    c.sweep = sweepDeg;
    c.n = n;
    c.order = ChordOrder::Backward;
    return c;
}
ChordArc leoArcTo(double startDeg, double endDeg) {
    return leoArc(startDeg, endDeg - startDeg);
}

// Pisces: two crescents on fixed circles; their sweeps reach the corners of
// the box and are measured in metres on every call.
constexpr double kConcaveCentre = 44.5, kConcaveRadius = 32.5;
constexpr double kConvexCentre = 34.8181818, kConvexRadius = 28.8181818;

double cornerSweep(double halfHeight, double centreOffset) {
    const double unit = halfHeight / 28;
    return std::atan(cdiv(28 * unit, (centreOffset - 28) * unit));
}

Stroke crescentEdge(double a, double r, double startDeg, double sweepRad) {
    ChordArc c;
    c.startDeg = startDeg;
    c.sweep = sweepRad;
    c.sweepInRadians = true;
    c.n = 6;
    c.order = ChordOrder::Crescent;
    return chordArc(a, 0, r, c, 11);
}
} // namespace

void DrawSignGemini(double x, double y, double angleDeg, double) {
    GlyphFrame frame(x, y, angleDeg);
    frame.draw(kGeminiBars);
    for (double a : kGeminiPosts) {
        const double s = csqrt(kGeminiInnerRadius * kGeminiInnerRadius - a * a);
        frame.draw(line(a, kGeminiInnerCentre - s, a, s - kGeminiInnerCentre, 3));
    }
    frame.draw(kGeminiCaps);
}

void DrawSignTaurus(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kTaurus);
}

void DrawSignAquarius(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kAquarius);
}

void DrawSignSagittarius(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kSagittarius);
}

void DrawSignScorpio(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kScorpio);
}

void DrawSignVirgo(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kVirgo);
}

void DrawSignLeo(double x, double y, double angleDeg, double) {
    GlyphFrame frame(x, y, angleDeg);
    const LeoSolution s = solveLeo();
    const Stroke strokes[] = {
        chordArc(28, s.outerTail - 28, s.outerTail, leoArc(133.779113, 136.220886), 3),
        chordArc(kHeadA, kHeadB, kHeadInner, leoArcTo(-42.388113, 157.218634), 3),
        chordArc(28, s.innerTail - 28, s.innerTail, leoArc(137.611887, 132.388113), 3),
        circle(-17, -13, 8, 2),
        chordArc(s.neckA, s.neckB, kNeckInner, leoArc(157.218634, 46.35323111), 3),
        chordArc(kLoopA, kLoopB, kLoopRadius, leoArc(70.917091, 312.654774, 12), 3),
        chordArc(kHeadA, kHeadB, kHeadOuter, leoArcTo(-46.2208864, 157.218634), 5),
        chordArc(s.neckA, s.neckB, kNeckOuter, leoArc(157.218634, 31.7482095), 15),
    };
    frame.draw(strokes);
}

void DrawSignPisces(double x, double y, double angleDeg, double) {
    GlyphFrame frame(x, y, angleDeg);
    const double h = frame.halfHeight();
    const double concave = cornerSweep(h, kConcaveCentre);
    frame.draw(crescentEdge(-kConcaveCentre, kConcaveRadius, 0, concave));
    frame.draw(crescentEdge(-kConcaveCentre, kConcaveRadius, 0, -concave));
    frame.draw(crescentEdge(kConcaveCentre, kConcaveRadius, 180, -concave));
    frame.draw(crescentEdge(kConcaveCentre, kConcaveRadius, 180, concave));
    const double convex = cornerSweep(h, kConvexCentre);
    frame.draw(crescentEdge(-kConvexCentre, kConvexRadius, 0, convex));
    frame.draw(crescentEdge(-kConvexCentre, kConvexRadius, 0, -convex));
    frame.draw(crescentEdge(kConvexCentre, kConvexRadius, 180, -convex));
    frame.draw(crescentEdge(kConvexCentre, kConvexRadius, 180, convex));
    frame.draw(circle(0, 0, 6, 11));
}
