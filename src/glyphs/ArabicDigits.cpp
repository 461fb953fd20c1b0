// The outlined digits of the Arabic hour numbers. Every glyph is designed in
// units of 1/300 of its height, origin at its centre, and placed on the dial
// turned by theta; strokes go to the plot one xLine at a time, in fixed palette
// colours that the display options never change. Nothing here catches a
// failure: it ends the digit and reaches the caller.
#include "glyphs/Glyphs.h"

#include "common/Angles.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"
#include "plot/Plot.h"

#include <cmath>

namespace {

struct DesignPoint {
    double a, b; // a to the glyph's right, b up
};
struct DialPoint {
    double x, y; // dial metres, y up
};

double pi() {
    return dial().gPi;
}
double deg(double degrees) {
    return degrees * dial().gPi / 180;
}

// Counter-clockwise angle from start to end, always positive.
double ccwSweep(double start, double end) {
    double w = end - start;
    if (w <= 0) w += 2 * pi();
    return w;
}

enum class Walk { FromEnd, FromStart };

// One chord arc: n chords on a circle of the design frame, walked from one end
// of the arc to the other. Chord i is handed to the plot from its even-indexed
// point (P0-P1, P2-P1, P2-P3, ...), as the plotter pens of old expected.
struct ChordArc {
    DesignPoint centre;
    double radius;
    double start, end; // dial angles, radians
    double sweep;      // radians, counter-clockwise from start to end
    int chords;
    Walk walk;
    int colour;
    int oddChord = 0; // a chord (1..n) drawn in its own colour
    int oddColour = 0;
    bool lastReversed = false; // last chord handed over odd point first
};

class DigitFrame {
  public:
    DigitFrame(double x, double y, double theta, int k) : x_(x), y_(y) {
        DialState& g = dial();
        const double h = inputs::boxValue("txtArabi");
        g.gLat = inputs::boxValue("txtLAT");
        // A zero height has no glyph: stop before the first stroke.
        (void)cdiv(1.0, 2 * h);
        s_ = cdiv(h, k);
        setTheta(theta);
    }

    // The same digit's frame turned to another angle (the 9 is a 6 turned over).
    DigitFrame turnedTo(double theta) const {
        DigitFrame f = *this;
        f.setTheta(theta);
        return f;
    }

    // A design length in metres (negative for a negative height).
    double len(double n) const { return n / 150 * s_; }

    DialPoint at(DesignPoint p) const {
        const double da = len(p.a), db = len(p.b);
        return {x_ + da * sin_ + db * cos_, y_ + db * sin_ - da * cos_};
    }

    // The dial angle of a design angle (0 = the glyph's right, counter-clockwise).
    double dialAngle(double psi) const { return theta_ - pi() / 2 + psi; }

    void line(DialPoint p, DialPoint q, int colour) const {
        plot().xLine(p.x, -p.y, q.x, -q.y, Palette16(colour));
    }
    void line(DesignPoint p, DesignPoint q, int colour) const { line(at(p), at(q), colour); }

    void circle(DesignPoint c, double radius, int colour) const {
        const DialPoint m = at(c);
        plot().xCircle(m.x, -m.y, len(radius), Palette16(colour));
    }

    void arc(const ChordArc& a) const {
        DialState& g = dial();
        g.gArcStart = a.start;
        g.gArcEnd = a.end;
        const DialPoint c = at(a.centre);
        const double r = len(a.radius);
        const double from = a.walk == Walk::FromEnd ? a.end : a.start;
        const double step = (a.walk == Walk::FromEnd ? -a.sweep : a.sweep) / a.chords;
        auto point = [&](int i) {
            const double phi = from + i * step;
            return DialPoint{c.x + r * std::cos(phi), c.y + r * std::sin(phi)};
        };
        DialPoint prev = point(0);
        for (int i = 1; i <= a.chords; ++i) {
            const DialPoint cur = point(i);
            const int colour = i == a.oddChord ? a.oddColour : a.colour;
            bool evenFirst = i % 2 == 0;
            if (a.lastReversed && i == a.chords) evenFirst = !evenFirst;
            if (evenFirst)
                line(cur, prev, colour);
            else
                line(prev, cur, colour);
            prev = cur;
        }
    }

  private:
    void setTheta(double theta) {
        theta_ = theta;
        sin_ = std::sin(theta);
        cos_ = std::cos(theta);
    }

    double x_, y_, s_ = 0;
    double theta_ = 0, sin_ = 0, cos_ = 1;
};

struct Stroke {
    DesignPoint from, to;
    int colour;
};

template <size_t N> void drawStrokes(const DigitFrame& f, const Stroke (&strokes)[N]) {
    for (const Stroke& s : strokes) f.line(s.from, s.to, s.colour);
}

// An arc given by design angles (radians), walked from its end.
ChordArc arcFromEnd(const DigitFrame& f, DesignPoint c, double r, double psiS, double psiE, int n,
                    int colour) {
    return {c, r, f.dialAngle(psiS), f.dialAngle(psiE), ccwSweep(psiS, psiE), n, Walk::FromEnd, colour};
}

// --- 0: an oval with an oval counter, each closed by four arcs -------------------

void glyph0(const DigitFrame& f) {
    const double p = pi();
    const double side = 0.929831, cap = 0.872364, innerSide = 1.220066, innerCap = 1.167158;
    struct Row {
        DesignPoint c;
        double r, psiS, psiE;
        int n, colour;
    };
    const Row rows[] = {
        {{118, 0}, 211, p / 2 + side, 3 * p / 2 - side, 8, 14},              // outer left side
        {{0, 83.25}, 66.75, p / 2 - cap, p / 2 + cap, 8, 15},                // outer top
        {{300, 0}, 350, p / 2 + innerSide, 3 * p / 2 - innerSide, 8, 13},    // counter, left side
        {{0, 108}, 31.2, p / 2 - innerCap, p / 2 + innerCap, 6, 6},          // counter, top
        {{0, -83.25}, 66.75, 3 * p / 2 - cap, 3 * p / 2 + cap, 8, 5},        // outer bottom
        {{0, -108}, 31.2, 3 * p / 2 - innerCap, 3 * p / 2 + innerCap, 6, 7}, // counter, bottom
        {{-118, 0}, 211, 3 * p / 2 + side, p / 2 - side, 8, 14},             // outer right side
        {{-300, 0}, 350, 3 * p / 2 + innerSide, p / 2 - innerSide, 8, 13},   // counter, right side
    };
    for (const Row& r : rows) f.arc(arcFromEnd(f, r.c, r.r, r.psiS, r.psiE, r.n, r.colour));
}

// --- 1: stem, slanted flag, foot bar with two serifs ---------------------------

void glyph1(const DigitFrame& f) {
    const double w = 36, f60 = 60;
    const DesignPoint T{0, 150}, TR{w / 2, 150}, BR{w / 2, -150}, BL{-w / 2, -150};
    const DesignPoint SR{w / 2, -150 + w / 3}, SL{-w / 2, -150 + w / 3};
    const DesignPoint F{-f60, 150 - w}, FR{f60, -150}, FL{-f60, -150};
    const DesignPoint U{-w / 2, 150 - w};
    // Where the flag's upper edge F-T crosses the stem's left side.
    const double slope = std::atan(w / f60);
    const double d = (w / 2) / std::cos(slope);
    const DesignPoint E{T.a - d * std::cos(slope), T.b - d * std::sin(slope)};
    const DesignPoint M{(E.a + U.a) / 2, (E.b + U.b) / 2};
    const Stroke strokes[] = {
        {TR, T, 15},  {TR, SR, 14}, {BR, BL, 11}, {F, T, 11},   {FL, FR, 15},
        {SR, FR, 14}, {M, F, 12},   {M, SL, 11},  {FL, SL, 11},
    };
    drawStrokes(f, strokes);
}

// --- 2: bowl of two arcs, two diagonals, foot with a serif ---------------------

void glyph2(const DigitFrame& f) {
    DialState& g = dial();
    const double p = pi();
    const DesignPoint Q{32.5, 16}, K{-93.2, -150}, D{57, 0}, G{-63, -120}, H{70, -120}, S{93.2, -102},
        B{78, -150};

    const double outerS = 2 * p - 0.78419, outerE = p / 2 + 1.554417;
    const ChordArc outer{{-5.3, 62},      88, f.dialAngle(outerS), f.dialAngle(outerE),
                         deg(223.992311), 8,  Walk::FromStart,     15};
    // The inner arc starts exactly at Q, the top of the inner diagonal.
    const double alpha = ArcCos((Q.a + 23.5) / 70);
    const double innerS = 2 * p - alpha, innerE = p / 2 + 1.492985;
    const ChordArc inner{
        {-23.5, 58},     70, f.dialAngle(innerS), f.dialAngle(innerE), 2 * p - (innerS - innerE), 8,
        Walk::FromStart, 15};
    f.arc(outer);
    f.arc(inner);
    g.gArcStart = outer.start;
    g.gArcEnd = outer.end;
    g.gArcSweep = 1.492985;

    // The inner diagonal is drawn twice.
    const Stroke strokes[] = {
        {K, Q, 12}, {H, S, 4}, {H, G, 7}, {B, S, 15}, {K, Q, 12}, {K, B, 12}, {D, G, 7},
    };
    drawStrokes(f, strokes);
}

// --- 3: two bowls open to the left, curves only --------------------------------

void glyph3(const DigitFrame& f) {
    struct Row {
        DesignPoint c;
        double r, psiS, psiE; // degrees
        Walk walk;
        int colour;
    };
    const Row rows[] = {
        {{-18, 73.5}, 63, 180 + 99.23134, 180 - 36.32632, Walk::FromEnd, 10}, // upper bowl, inner
        {{-18, -63}, 75, 270 - 44.96807, 90 - 7.74437, Walk::FromEnd, 12},    // lower bowl, inner
        {{0, -56.6}, 93, 360, 90 - 29.87251, Walk::FromEnd, 12},              // lower bowl, outer right
        {{0, 68}, 81, 360, 180 - 31.91387, Walk::FromEnd, 10},                // upper bowl, outer
        {{34, 70}, 47, 270 + 15.197211, 360, Walk::FromStart, 15},            // notch of the upper bowl
        {{0, -56.6}, 93, 270 - 49.77177, 360, Walk::FromStart, 3},            // lower bowl, outer bottom
    };
    for (const Row& r : rows) {
        const double s = deg(r.psiS), e = deg(r.psiE);
        const double sweep = r.walk == Walk::FromEnd ? 2 * pi() - (s - e) : e - s;
        f.arc({r.c, r.r, f.dialAngle(s), f.dialAngle(e), sweep, 8, r.walk, r.colour});
    }
}

// --- 4: stem, cross bar and a diagonal, straight strokes only -------------------

void glyph4(const DigitFrame& f) {
    const DesignPoint A{17, 150}, B{53, 150}, C{17, 113.70235}, D{17, -50}, E{17, -74}, F{17, -150},
        G{53, -50}, H{53, -74}, I{53, -150}, J{93.2, -50}, K{93.2, -74}, L{-93.2, -50}, M{-93.2, -74},
        N{-73.2, -50};
    const Stroke strokes[] = {
        {C, D, 7}, {E, F, 7},  {K, J, 5},  {M, L, 2},  {B, A, 10}, {I, F, 10}, {B, G, 7},
        {H, I, 7}, {D, N, 15}, {J, G, 15}, {E, M, 14}, {K, H, 14}, {A, L, 9},  {C, N, 12},
    };
    drawStrokes(f, strokes);
}

// --- 5: top bar, stem, and a bowl of five arcs ----------------------------------

void glyph5(const DigitFrame& f) {
    DialState& g = dial();
    const DesignPoint TL{-26, 150}, TR{76, 150}, LR{60, 114}, IC{-22, 114}, SL{-73.505, 43.96},
        SR{-40.883, 72.134};
    const Stroke strokes[] = {{TL, SL, 12}, {TL, TR, 12}, {IC, SR, 13}, {IC, LR, 13}, {LR, TR, 12}};
    drawStrokes(f, strokes);

    struct Row {
        DesignPoint c;
        double r, psiE, psiS, sweep; // radians
        int colour;
        bool lastReversed;
    };
    const double e6 = deg(90 - 9.63598), s6 = deg(270 + 80.25862);
    const double e9 = deg(270 + 45.13662), s9 = deg(270 - 17.70626);
    const double e10 = deg(270 + 74.6983), s10 = deg(270 - 35.23702);
    // Outer edge of the bowl: upper right, then bottom to the tail; inner edge:
    // from the stem, right side, then to the tail (its last chord handed over
    // the other way round).
    const Row rows[] = {
        {{-63, -58}, 132, e6, s6, e6 - s6 + 2 * pi(), 15, false},
        {{-81.5, -90}, 134.2, deg(90 - 3.41547), deg(90) - 1.355499, deg(74.248901), 12, false},
        {{-2, -71}, 52.5, deg(90 - 79.38592), deg(270 + 50.71847), deg(49.89561), 8, false},
        {{-45, -21}, 118, e9, s9, e9 - s9, 11, true},
        {{-25.5, -55}, 96, e10, s10, e10 - s10, 11, false},
    };
    for (const Row& r : rows) {
        g.gArcSweep = r.sweep;
        ChordArc a{r.c, r.r, f.dialAngle(r.psiS), f.dialAngle(r.psiE), r.sweep, 8, Walk::FromEnd, r.colour};
        a.lastReversed = r.lastReversed;
        f.arc(a);
    }
}

// --- 6 (and 9, the same design turned over): stem curves, bowl, round counter ---

// bowlTopStart is where the arc over the bowl starts: 360 degrees for the 6,
// 0 for the 9; the same point either way.
void glyph6Design(const DigitFrame& f, double bowlTopStart) {
    struct Row {
        DesignPoint c;
        double r, psiS, psiE; // degrees
        int colour;
    };
    const Row rows[] = {
        {{114.938, -57}, 208.138, 90 + 5.99514, 180, 12},        // stem, outer curve
        {{160.45, -57}, 217.65, 90 + 17.9979, 90 + 78.1921, 10}, // stem, inner curve
        {{0, -57}, 93.2, 180, 360, 8},                           // bowl, lower half
        {{13.5, -57}, 79.7, bowlTopStart, 90 + 56.025, 13},      // bowl, top
    };
    for (const Row& r : rows) f.arc(arcFromEnd(f, r.c, r.r, deg(r.psiS), deg(r.psiE), 8, r.colour));
    f.circle({0, -75}, 64, 14);
}

void glyph6(const DigitFrame& f) {
    glyph6Design(f, 360);
}

void glyph9(const DigitFrame& f, double theta) {
    glyph6Design(f.turnedTo(theta + pi()), 0);
}

// --- 7: top bar with a hook, slanted stem, straight strokes only ----------------

void glyph7(const DigitFrame& f) {
    const DesignPoint P1{-78, 150}, P2{93.2, 150}, P3{-8, -150}, P4{-33, -150}, P5{56.73, 116}, P6{-78, 116},
        P7{-93.2, 105};
    const Stroke strokes[] = {
        {P1, P2, 15}, {P3, P2, 13}, {P3, P4, 15}, {P5, P4, 13}, {P5, P6, 13}, {P7, P6, 13}, {P7, P1, 13},
    };
    drawStrokes(f, strokes);
}

// --- 8: two stacked bowls pinched at the waist, two pointed holes --------------

void glyph8(const DigitFrame& f) {
    DialState& g = dial();
    const double p = pi();
    const double g1 = 40.87863, g2 = 38.62483, w1 = 278.24274, w2 = 282.75034;

    ChordArc upperHole = arcFromEnd(f, {0, 94}, 44, deg(270 + g1), deg(270 - g1), 8, 8);
    upperHole.sweep = deg(w1);
    upperHole.oddChord = 3;
    upperHole.oddColour = 9;
    ChordArc upperOuter = arcFromEnd(f, {0, 75}, 75, deg(270 + g2), deg(270 - g2), 8, 8);
    upperOuter.sweep = deg(w2);
    ChordArc lowerOuter = arcFromEnd(f, {0, -70}, 80, deg(90 + g1), deg(90 - g1), 8, 13);
    lowerOuter.sweep = deg(w1);

    // The lower hole is walked from its start, its angles first brought into one turn.
    double start = f.dialAngle(deg(90 + g2)), end = f.dialAngle(deg(90 - g2));
    if (start > 2 * p) start -= 2 * p;
    if (end > 2 * p) end -= 2 * p;
    if (end < 0) end += 2 * p;
    if (start < 0) start += 2 * p;
    const ChordArc lowerHole{{0, -85}, 50, start, end, deg(w2), 8, Walk::FromStart, 14};

    f.arc(upperHole);
    f.arc(upperOuter);
    f.arc(lowerOuter);
    f.arc(lowerHole);
    g.gArcStart = start;
    g.gArcEnd = end;

    const DesignPoint UHL{-28.79618, 60.7317}, UHR{28.79618, 60.7317}, UT{0, 35.80645};
    const DesignPoint UOL{-46.81636, 16.40625}, UOR{46.81636, 16.40625};
    const DesignPoint WL{-34.12671, 6.26722}, WR{34.12671, 6.26722};
    const DesignPoint LOL{-52.3567, -9.51219}, LOR{52.3567, -9.51219};
    const DesignPoint LT{0, -21}, LHL{-31.21091, -45.9375}, LHR{31.21091, -45.9375};
    const Stroke strokes[] = {
        {UHL, UT, 13}, {WR, LOR, 13}, {UHR, UT, 13}, {WL, LOL, 13},
        {LT, LHR, 12}, {UOL, WL, 12}, {LT, LHL, 12}, {UOR, WR, 12},
    };
    drawStrokes(f, strokes);
}

} // namespace

void DrawDigit0124(double x, double y, double theta, double digit, int k) {
    const DigitFrame f(x, y, theta, k);
    if (digit == 1)
        glyph1(f);
    else if (digit == 2)
        glyph2(f);
    else if (digit == 4)
        glyph4(f);
    else if (digit == 0)
        glyph0(f);
    else
        glyph1(f);
}

void DrawDigit5679(double x, double y, double theta, double digit, int k) {
    const DigitFrame f(x, y, theta, k);
    if (digit == 5)
        glyph5(f);
    else if (digit == 6)
        glyph6(f);
    else if (digit == 7)
        glyph7(f);
    else if (digit == 9)
        glyph9(f, theta);
    else
        glyph5(f);
}

void DrawDigit3(double x, double y, double theta, double, int k) {
    glyph3(DigitFrame(x, y, theta, k));
}

void DrawDigit8(double x, double y, double theta, double, int k) {
    glyph8(DigitFrame(x, y, theta, k));
}
