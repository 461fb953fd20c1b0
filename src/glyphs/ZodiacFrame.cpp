/*
 * Maps each zodiac stroke from its upright design frame onto the dial and sends it to the plot.
 * The constructor stores the centre in the dial state, reads the glyph height from the panel and
 * caches the sine and cosine of the rotation; turn refreshes them, and map, compose and every draw
 * method read that cached state. draw picks a method by stroke kind: arcs get composed angles
 * brought into range before the circle call, and chord arcs find their points in design units and
 * map each one. Every Y is negated on its way to the plot.
 */
#include "glyphs/ZodiacFrame.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"
#include "plot/Plot.h"

#include <array>
#include <cmath>

namespace zodiac {

// Each angle is shifted by at most one full turn, so with twoPi about 6.283 a start of 7 becomes
// about 0.717.
void bringIntoRange(double& start, double& end, double twoPi) {
    if (start > twoPi) start -= twoPi;
    if (end > twoPi) end -= twoPi;
    if (end < 0) end += twoPi;
    if (start < 0) start += twoPi;
    // Half a sign drawn as a whole circle would be plainly wrong.
    if (end == 0) end = twoPi;
}

GlyphFrame::GlyphFrame(double x, double y, double angleDeg) {
    DialState& d = dial();
    d.gPointX = x;
    d.gPointY = y;
    // The centre is taken back from the dial state right after being stored there.
    x_ = fin(d.gPointX);
    y_ = fin(d.gPointY);
    const double H = inputs::boxValue("txtZodiacsize");
    t_ = fin(angleDeg * d.gPi / 180);
    // Half the panel height; map and the radius scaling divide it by 28, so 28 design units span
    // h_.
    h_ = H / 2;
    sin_ = std::sin(t_);
    cos_ = std::cos(t_);
}

void GlyphFrame::turn(double radians) {
    t_ = fin(t_ + radians);
    sin_ = std::sin(t_);
    cos_ = std::cos(t_);
}

GlyphFrame::DialPoint GlyphFrame::map(double a, double b) const {
    const double k = h_ / 28;
    // At a rotation of 0 (sin 0, cos 1), the design point (28, 0) lands at (x_, y_ - h_) and (0,
    // 28) at (x_ + h_, y_).
    return {fin(x_ + k * (a * sin_ + b * cos_)), fin(y_ + k * (b * sin_ - a * cos_))};
}

double GlyphFrame::compose(const ArcAngle& angle) const {
    const double pi = dial().gPi;
    double v = t_;
    // Rotation starts from t_ itself; every other base starts a quarter turn back, so Zero gives
    // t_ - pi/2 and ThreeQuarters gives t_ + pi.
    if (angle.base != ArcAngle::Base::Rotation) {
        v = t_ - pi / 2;
        switch (angle.base) {
        case ArcAngle::Base::Quarter:
            v = v + pi / 2;
            break;
        case ArcAngle::Base::Half:
            v = v + pi;
            break;
        case ArcAngle::Base::ThreeQuarters:
            v = v + 3 * pi / 2;
            break;
        case ArcAngle::Base::Full:
            v = v + (pi + pi);
            break;
        default:
            break;
        }
    }
    if (angle.deg != 0) v = v + angle.deg * pi / 180;
    return fin(v);
}

void GlyphFrame::draw(const Stroke& s) const {
    switch (s.kind) {
    case StrokeKind::Line:
        drawLine(s);
        break;
    case StrokeKind::Chords:
        drawChords(s);
        break;
    case StrokeKind::Arc:
        drawArc(s);
        break;
    case StrokeKind::Circle: {
        const DialPoint c = map(s.a, s.b);
        // Same 1/28 scaling as map, so the circle keeps its size relative to the sign.
        const double R = fin(s.r * h_ / 28);
        plot().xCircle(c.X, -c.Y, R, Palette16(s.colour), -1, 1);
        break;
    }
    case StrokeKind::Point: {
        const DialPoint p = map(s.a, s.b);
        plot().xPset(p.X, -p.Y, Palette16(s.colour));
        break;
    }
    }
}

void GlyphFrame::drawLine(const Stroke& s) const {
    const DialPoint p1 = map(s.a, s.b);
    const DialPoint p2 = map(s.a2, s.b2);
    plot().xLine(p1.X, -p1.Y, p2.X, -p2.Y, Palette16(s.colour));
}

void GlyphFrame::drawArc(const Stroke& s) const {
    DialState& d = dial();
    const DialPoint c = map(s.a, s.b);
    const double R = fin(s.r * h_ / 28);
    d.gArcStart = compose(s.from);
    d.gArcEnd = compose(s.to);
    // Both composed angles are written back into the dial state before the plot call reads them.
    bringIntoRange(d.gArcStart, d.gArcEnd, d.gPi + d.gPi);
    plot().xCircle(c.X, -c.Y, R, Palette16(s.colour), -1, 1, d.gArcStart, d.gArcEnd);
}

void GlyphFrame::drawChords(const Stroke& s) const {
    DialState& d = dial();
    const ChordArc& c = s.chords;
    const double toRad = d.gPi / 180;
    const DialPoint centre = map(s.a, s.b);
    d.gScratchAngle = centre.X;
    d.gScratchY = centre.Y;

    // Every point of the arc is found in the upright frame and then mapped like
    // any other point, so the arc turns and scales with the sign.
    constexpr int kMaxChords = 24;
    // Limits n to 1..24 so that the points P0..Pn fit the 25-slot array.
    if (c.n < 1 || c.n > kMaxChords) fail(FailKind::InvalidCall, "chord count");
    std::array<DialPoint, kMaxChords + 1> p;
    const double start = c.startDeg * toRad;
    const double sweep = c.sweepInRadians ? c.sweep : c.sweep * toRad;
    for (int k = 0; k <= c.n; ++k) {
        // With hasLast, Pn sits exactly at lastDeg instead of at start plus the full sweep.
        d.gArcSweep = (k == c.n && c.hasLast) ? c.lastDeg * toRad : start + k * sweep / c.n;
        p[k] = map(s.a + s.r * std::cos(d.gArcSweep), s.b + s.r * std::sin(d.gArcSweep));
    }

    auto chord = [&](int first, int second, int index) {
        const int colour = c.colours ? c.colours[index] : s.colour;
        plot().xLine(p[first].X, -p[first].Y, p[second].X, -p[second].Y, Palette16(colour));
    };
    // Chord k joins P(k-1) and Pk; it goes to the plot from its even-numbered end.
    auto evenFirst = [&](int k) {
        // For k = 2 this plots P2 to P1 using colours[1]; for k = 1 it plots P0 to P1 using
        // colours[0].
        if (k % 2 == 1)
            chord(k - 1, k, k - 1);
        else
            chord(k, k - 1, k - 1);
    };
    switch (c.order) {
    case ChordOrder::Forward:
        for (int k = 1; k <= c.n; ++k) evenFirst(k);
        break;
    case ChordOrder::Backward:
        for (int k = c.n; k >= 1; --k) evenFirst(k);
        break;
    case ChordOrder::Crescent: {
        static constexpr int kEnds[6][2] = {{1, 0}, {1, 2}, {3, 2}, {3, 4}, {4, 5}, {5, 6}};
        // The end table has exactly six chords, using points P0..P6 and colour entries 0..5.
        if (c.n != 6) fail(FailKind::InvalidCall, "chord count");
        for (int k = 0; k < 6; ++k) chord(kEnds[k][0], kEnds[k][1], k);
        break;
    }
    }
}

} // namespace zodiac
