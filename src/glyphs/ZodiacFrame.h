#pragma once
// The frame every zodiac sign is drawn in. A sign is laid out upright in units
// of 1/28 of its half height (a to the right, b up, centre at 0,0) and is
// mapped onto the dial scaled by the glyph height of the panel, turned by the
// rotation minus 90 degrees and placed at the given centre. Each sign is a
// table of strokes; each stroke makes its plot calls with a colour taken
// straight from the palette.
#include <cstdint>
#include <span>

namespace zodiac {

// A design angle composed the way the sign routines compose it: a multiple of
// a quarter turn plus literal degrees, added to the rotation less a quarter
// turn. `Rotation` is the one form that starts from the rotation itself
// (the quarter turns cancel).
struct ArcAngle {
    enum class Base : uint8_t { Zero, Quarter, Half, ThreeQuarters, Full, Rotation };
    Base base = Base::Zero;
    double deg = 0;
};

enum class StrokeKind : uint8_t { Line, Chords, Arc, Circle, Point };

// The order in which the chords of a chord arc go to the plot.
enum class ChordOrder : uint8_t {
    Forward,  // chord 1 to n, even-numbered end first: P0-P1, P2-P1, P2-P3 ...
    Backward, // chord n to 1, even-numbered end first: P6-P5, P4-P5, P4-P3 ...
    Crescent, // six chords: P1-P0, P1-P2, P3-P2, P3-P4, P4-P5, P5-P6
};

// The points P0..Pn of a chord arc lie at startDeg + k * sweep / n; the sweep is
// in degrees, or in radians where the layout holds it so. lastDeg, when given,
// places Pn there instead (an exact end, or a closing chord of its own width).
struct ChordArc {
    double startDeg = 0;
    double sweep = 0;
    bool sweepInRadians = false;
    int n = 0;
    bool hasLast = false;
    double lastDeg = 0;
    ChordOrder order = ChordOrder::Forward;
    const uint8_t* colours = nullptr; // one per chord, or null for the stroke's colour
};

struct Stroke {
    StrokeKind kind = StrokeKind::Line;
    uint8_t colour = 0;    // palette index
    double a = 0, b = 0;   // centre, point, or the first end of a line
    double a2 = 0, b2 = 0; // the second end of a line
    double r = 0;          // radius
    ArcAngle from{}, to{}; // arc
    ChordArc chords{};     // chord arc
};

constexpr Stroke line(double a1, double b1, double a2, double b2, uint8_t colour) {
    Stroke s;
    s.kind = StrokeKind::Line;
    s.colour = colour;
    s.a = a1, s.b = b1, s.a2 = a2, s.b2 = b2;
    return s;
}
constexpr Stroke point(double a, double b, uint8_t colour) {
    Stroke s;
    s.kind = StrokeKind::Point;
    s.colour = colour;
    s.a = a, s.b = b;
    return s;
}
constexpr Stroke circle(double a, double b, double r, uint8_t colour) {
    Stroke s;
    s.kind = StrokeKind::Circle;
    s.colour = colour;
    s.a = a, s.b = b, s.r = r;
    return s;
}
constexpr Stroke arc(double a, double b, double r, ArcAngle from, ArcAngle to, uint8_t colour) {
    Stroke s;
    s.kind = StrokeKind::Arc;
    s.colour = colour;
    s.a = a, s.b = b, s.r = r, s.from = from, s.to = to;
    return s;
}
constexpr Stroke chordArc(double a, double b, double r, const ChordArc& c, uint8_t colour) {
    Stroke s;
    s.kind = StrokeKind::Chords;
    s.colour = colour;
    s.a = a, s.b = b, s.r = r, s.chords = c;
    return s;
}
// A chord arc of n equal chords from one angle to another (degrees).
constexpr Stroke chords(double a, double b, double r, double fromDeg, double toDeg, int n, uint8_t colour,
                        const uint8_t* colours = nullptr, ChordOrder order = ChordOrder::Forward) {
    ChordArc c;
    c.startDeg = fromDeg;
    c.sweep = toDeg - fromDeg;
    c.n = n;
    c.hasLast = true;
    c.lastDeg = toDeg;
    c.order = order;
    c.colours = colours;
    return chordArc(a, b, r, c, colour);
}

// Steps 1 to 3 of every sign: the centre, the glyph height read afresh from
// the panel, the rotation. Every value reaching the plot is checked; a
// failure (StepFailure) ends the sign and reaches the caller.
class GlyphFrame {
  public:
    GlyphFrame(double x, double y, double angleDeg);

    double halfHeight() const { return h_; }
    // Turns the layout frame by a further angle (radians, counter-clockwise).
    void turn(double radians);

    struct DialPoint {
        double X, Y;
    };
    DialPoint map(double a, double b) const;

    void draw(const Stroke& s) const;
    void draw(std::span<const Stroke> strokes) const {
        for (const Stroke& s : strokes) draw(s);
    }

  private:
    void drawLine(const Stroke& s) const;
    void drawChords(const Stroke& s) const;
    void drawArc(const Stroke& s) const;
    double compose(const ArcAngle& angle) const;

    double x_, y_, h_, t_, sin_, cos_;
};

// Brings a start and end angle into range the way the signs do: each of the
// four tests once, strict comparisons; an end that lands exactly on 0 is
// passed as a full turn, since the plot reads an end of 0 as a whole circle.
void bringIntoRange(double& start, double& end, double twoPi);

} // namespace zodiac
