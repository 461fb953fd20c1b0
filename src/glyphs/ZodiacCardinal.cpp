// Aries, Capricorn, Cancer and Libra: the signs of the solstices and equinoxes.
#include "common/DialState.h"
#include "glyphs/Glyphs.h"
#include "glyphs/ZodiacFrame.h"

using namespace zodiac;

namespace {
using B = ArcAngle::Base;

// Two horns from a common foot; each edge is a chord arc whose literals put
// the foot at (0,-28), the crotch at (0,0) and the tips at (+-28,28).
constexpr double kAriesOuterSweep = 53.130102354; // cos = 42/70
constexpr double kAriesInnerFrom = 63.434948;     // tan = 2
constexpr double kAriesInnerTo = 26.56505;        // tan = 1/2
constexpr double kAriesInnerRadius = 62.6099;     // sqrt(3920)
constexpr Stroke kAries[] = {
    chords(70, -28, 70, 180, 180 - kAriesOuterSweep, 6, 15),
    chords(-70, -28, 70, 0, kAriesOuterSweep, 6, 15),
    chords(56, -28, kAriesInnerRadius, 180 - kAriesInnerFrom, 180 - kAriesInnerTo, 6, 15),
    chords(-56, -28, kAriesInnerRadius, kAriesInnerFrom, kAriesInnerTo, 6, 15),
};

// The loop and the tail's upper edge end each arc in white; row 7 has its
// white chord one earlier.
constexpr uint8_t kLoopColours[6] = {11, 11, 11, 11, 15, 15};
constexpr uint8_t kLoopInnerColours[6] = {11, 11, 11, 15, 11, 11};
constexpr double kTailLowerRadius = 34.97368421; // 1329/38
constexpr double kTailLowerCentre = -37.97368421;
constexpr double kStemJointA = 2.06527491, kStemJointB = 12.10448379;
constexpr double kTopCornerA = 15.40319669;
constexpr double kBarLowerEndB = 15.20227269; // -64 + sqrt(6273)
constexpr Stroke kCapricorn[] = {
    chords(28, -5, 36, 175.566805, 129.64505, 6, 15),
    chords(9, -5, 17, 270, 180.41447, 6, 11, kLoopColours),
    chords(9, -5, 14, 176.60659, 270, 6, 11, kLoopColours),
    chords(9, -13.5, 8.5, 360, 270, 6, 11, kLoopColours),
    chords(9, -13.5, 5.5, 270, 360, 6, 11, kLoopColours),
    chords(4, -13.5, 13.5, 90, 0, 6, 11, kLoopColours),
    chords(4, -13.5, 10.5, 90, 0, 6, 11, kLoopInnerColours),
    chords(4, -33, 33, 160.528779, 111.123075, 6, 11, kLoopColours),
    chords(4, -33, 33, 105.4286, 90, 6, 11, kLoopColours),
    chords(4, kTailLowerCentre, kTailLowerRadius, 152.823416, 110.066, 6, 15),
    chords(4, kTailLowerCentre, kTailLowerRadius, 104.87045, 90, 6, 15),
    chords(28, -9.65733, 33.85538, 165.51504, 140, 6, 15),
    line(kStemJointA, kStemJointB, kTopCornerA, 28, 14),
    point(kStemJointA, kStemJointB, 14),
    line(-21, 24, kTopCornerA, 28, 15),
    chords(12, -64, 87, 114.44333, 94.594556, 6, 15),
    line(-21, 24, -24, kBarLowerEndB, 13),
    point(-21, 24, 14),
};

// Cancer is laid out in a frame turned 45 degrees: its centres, radii and the
// angles of caps and band edges are literals of that frame. The rings step
// by 15 degrees from the top of the upright sign, hence the -45 on theirs.
constexpr Stroke cancerChords(double u, double v, double r, double fromDeg, double sweepRad, int n) {
    ChordArc c;
    c.startDeg = fromDeg;
    c.sweep = sweepRad;
    c.sweepInRadians = true;
    c.n = n;
    return chordArc(u, v, r, c, 12);
}
constexpr Stroke cancerLeftRing() {
    ChordArc c;
    c.startDeg = 90 - 45;
    c.sweep = -15 * 21; // P0..P20 every 15 degrees clockwise
    c.n = 21;
    c.hasLast = true;
    c.lastDeg = 180 - 46.481496 - 45; // the closing chord stops at the band's inner edge
    return chordArc(-14, 15.5, 12.5, c, 12);
}
constexpr double kCapSweep = 0.79397148;
constexpr double kOuterSweep = 1.50003736;
constexpr double kInnerSweep = 1.12122224;
constexpr Stroke kCancer[] = {
    cancerLeftRing(),
    chords(14, -15.5, 12.5, 90 - 45, -45 - 45, 9, 12),
    chords(14, -15.5, 12.5, -90 - 45, -270 - 45, 12, 12),
    cancerChords(-14, 15.5, 14.5, 196.2261117, kCapSweep, 4),
    cancerChords(14, -15.5, 14.5, 16.2261117, kCapSweep, 4),
    circle(-14, 14, 8, 13),
    circle(14, -14, 8, 13),
    cancerChords(-14, -14, 42, 3.48315888, kOuterSweep, 12),
    cancerChords(14, 14, 42, 183.48315888, kOuterSweep, 12),
    cancerChords(-14, -10, 35.62, 11.775106715, kInnerSweep, 12),
    cancerChords(14, 10, 35.62, 191.775106, kInnerSweep, 12),
};

constexpr double kLibraArchHalf = 81.7867893; // cos = 2/14
constexpr double kLibraArmEnd = 13.85640646;  // sqrt(192)
constexpr Stroke kLibra[] = {
    arc(0, 3, 14, {B::ThreeQuarters, kLibraArchHalf}, {B::ThreeQuarters, -kLibraArchHalf}, 3),
    arc(0, 3, 8, {B::Zero}, {B::Half}, 3),
    line(-28, 1, -kLibraArmEnd, 1, 12),
    line(28, 1, kLibraArmEnd, 1, 12),
    line(-28, -5, -8, -5, 12),
    line(28, -5, 8, -5, 12),
    line(-8, 3, -8, -5, 11),
    line(8, 3, 8, -5, 11),
    line(-28, -11, 28, -11, 12),
    line(-28, -17, 28, -17, 12),
    line(-28, 1, -28, -5, 12),
    line(28, 1, 28, -5, 12),
    line(-28, -11, -28, -17, 12),
    line(28, -11, 28, -17, 12),
};
} // namespace

void DrawSignAries(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kAries);
}

void DrawSignCapricorn(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kCapricorn);
}

void DrawSignCancer(double x, double y, double angleDeg, double) {
    GlyphFrame frame(x, y, angleDeg);
    frame.turn(dial().gPi / 4); // the design frame lies 45 degrees counter-clockwise
    frame.draw(kCancer);
}

void DrawSignLibra(double x, double y, double angleDeg, double) {
    GlyphFrame(x, y, angleDeg).draw(kLibra);
}
