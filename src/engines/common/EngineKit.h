#pragma once
// What every dial engine shares: the panel readers, statement-by-statement
// failure skipping, the frame rectangle and the joining of points into
// segments, the hour-line limit, the time corrections, the shadow of a gnomon
// tip on a plane of any orientation and the plane dials' lit rule.
#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "common/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

// Number typed in a panel box, through the box's rule (inputs::boxValue): a
// value that breaks it is refused with its message and ends the action.
double panelValue(const char* box);
// The plane's declination as every reader takes it: the typed number reduced
// into (-180, 180] once, as Run reduces it (a value already there keeps its
// bits), so a typed D and D +- 360 are one wall.
inline double panelDeclination() {
    return Reduce180(panelValue("txtDecl"));
}
// 1 when the panel check box is ticked (its Value otherwise). Like
// panelValue, while Data or a tool runs it is the tick of the accepted dial.
int panelCheck(const char* box);
// Whether a panel option button is selected (of the accepted dial while Data
// or a tool runs).
bool panelOption(const char* name);
// Whether a dial-type menu item is the checked one. A bare panel without the
// menus counts as the vertical dial, the type the program starts with.
bool dialTypeChosen(const char* item);

// Runs one statement; when it fails, its target keeps the value it had.
template <class T, class F> inline void let(T& target, F&& f) {
    skipStep([&] { target = f(); });
}

inline double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x1 - x2, y1 - y2);
}

// The sine of the plane's declination D (radians) typed as declDeg degrees.
// At exactly 180 the stored pi's sine (-4e-10) has the sign of the
// declinations just above -180; 180 ends the range (-180, 180] and takes the
// sign of those just below it, as the style triangle does.
inline double declinationSine(double D, double declDeg) {
    return declDeg == 180 ? std::abs(std::sin(D)) : std::sin(D);
}

// The sine of a declination D (radians) typed as declDeg degrees, exactly 0
// for a wall facing due north: the stored pi's sine of 180 (-4e-10), divided
// by the tangent of a latitude near the equator, would turn the substyle of
// such a wall by a visible angle.
inline double meridianSine(double D, double declDeg) {
    return declDeg == 180 ? 0.0 : std::sin(D);
}

// The sun's azimuth atan(sin H / den) (from the south, west positive) where
// the quotient cannot be taken: den is 0, or so small that the quotient
// overflows. The sun then stands due west or due east, by the sign of sin H,
// the limit of the hours and declinations beside it (the sun of declination 0
// seen from the equator all day). With sin H 0 as well the sun is in the
// zenith, where every azimuth names the same sun: 0, so that nothing an
// earlier step left is kept. (atan of an infinite quotient is the double
// nearest a right angle, as the quotients beside it give.)
inline double azimuthWithoutQuotient(double sinH) {
    return sinH > 0 ? std::numbers::pi / 2 : (sinH < 0 ? -std::numbers::pi / 2 : 0.0);
}

// The same limit, out of line and cold: only the failing path calls it, so
// that the ordinary step's code stays as it was.
[[gnu::cold, gnu::noinline]] double azimuthOfFailedQuotient(double sinH);

// The sun's azimuth A = atan(sinH / den) as one statement; where the quotient
// cannot be taken, the limit above. Returns the sign of sin A for the
// quadrant tests that follow: a fresh A has the sign of the quotient (atan
// keeps it and stays within a quarter turn), the limit that of sin H. sinH
// comes by reference, read again on the failing path, so that the ordinary
// step keeps no copy of it across the division.
inline int atanOfQuotient(const double& sinH, double den, double& A) {
    int sign = 0;
    if (skipStep([&] {
            const double q = cdiv(sinH, den);
            A = std::atan(q);
            sign = Sgn(q);
        }))
        return sign;
    A = azimuthOfFailedQuotient(sinH);
    return Sgn(sinH);
}

// Whether an azimuth A = atan(sinH / den) is turned by half a turn into the
// sun's quadrant: the signs of sin H and of sin A (signA) disagree, or, at an
// hour angle of exactly 0 where both are 0, den < 0: the sun culminates north
// of the zenith, as every hour angle either side of noon says.
inline bool azimuthTurns(double sinH, int signA, double den) {
    return Sgn(sinH) != signA || (sinH == 0 && den < 0);
}
// The side of that half turn, from a family's sign that is 0 only at noon
// itself (or on the wall's own azimuth): either side casts the same shadow.
inline int turnSide(int s) {
    return s == 0 ? 1 : s;
}

// Whether an hour angle is a right angle, from its cosine: through the stored
// pi that cosine is -2.05e-10, not 0. On the equator such a sun stands on the
// horizon whatever its declination, and the engines take the limit there.
inline bool rightAngleCos(double cosH) {
    return std::fabs(cosH) < 1e-9;
}

// The sine of the altitude of that sun on the equator, z as computed, taken
// as the latitudes a hair north see it: there sin(latitude) sin(delta)
// decides, so the sun stands just above the horizon exactly when it is north
// of the equator. A sun on the equator itself (a declination of 0, or a half
// turn through the stored pi, within rounding) is on the horizon at every
// latitude, and keeps the stored pi's cosine as they do. Small enough to
// leave the shadow on the horizon line.
constexpr double kHorizonGrazing = 1e-300;
inline double equatorRightAngleAltitudeSine(double z, double sinDelta) {
    if (std::fabs(sinDelta) < 1e-9) return z;
    return sinDelta > 0 ? kHorizonGrazing : -kHorizonGrazing;
}

// Whether a plane's declination (degrees, as the Run reduced it) faces due
// south or due north: its sine is then exactly 0, where the stored pi's sine
// of 180 degrees is not (4.1e-10), and a formula that divides it by tan(phi)
// must take the value 0, not an infinite slope, on the equator.
inline bool facesMeridian(double declDeg) {
    return std::fmod(declDeg, 180) == 0;
}

// The substyle's angle from the vertical (radians; the substyle runs from the
// foot towards the centre along (-sin s, cos s)) on a vertical plane at
// latitude exactly 0, where atan(sin D / tan phi) has no value: that of the
// latitudes a hair north. The quotient then tends to a quarter turn towards
// the declination's side, or stays 0 facing due south or north (where the
// stored pi's sine of 180 degrees is not 0); the centre lies a hair below the
// foot where q, the routine's sine of the style's elevation (as it computes
// it), is positive, and the angle turns by a half turn away from the centre's
// abscissa xC, as every latitude north of it turns it.
inline double equatorSubstyleAngle(double declDeg, double q, double xC, double pi) {
    double s = facesMeridian(declDeg) ? 0 : (declDeg > 0 ? 1 : -1) * pi / 2;
    if (q > 0) s += xC <= 0 ? pi : -pi;
    return s;
}

// Whether the polar style stands square to a plane on the equator (latitude
// phi exactly 0): a plane facing due south or north (declDeg, as the Run
// reduced it), upright or turned a half turn (reclDeg, reduced likewise),
// holds the polar axis along its normal. Its centre is then the foot, and the
// substyle's direction is a 0 / 0 that the stored pi's sines would settle.
inline bool styleSquareOnEquator(double phi, double declDeg, double reclDeg) {
    return phi == 0 && facesMeridian(declDeg) && std::fmod(reclDeg, 180) == 0;
}

// The substyle's angle there (as equatorSubstyleAngle measures it), that of
// the latitudes a hair north: the centre lies on the noon line at
// L tan(phi) / cos D from the foot, above it facing south and below it facing
// north, whichever way up the plane is turned.
inline double squareStyleSubstyleAngle(double declDeg, double pi) {
    return declDeg == 0 ? 0 : pi;
}

// Whether a tilted plane on the equator (latitude phi exactly 0) faces due
// east or west (declDeg +-90 as the Run reduced it; a plane neither upright
// nor turned a half turn, reclDeg reduced likewise): it then holds the polar
// axis, which runs north along the equator's horizon, whatever its tilt. The
// style is parallel to it (q is 0) and the centre lies at infinity, where the
// stored pi's cosine of 90 degrees would put it at a ratio of two residues.
inline bool polarAxisInTiltedPlaneOnEquator(double phi, double declDeg, double reclDeg) {
    return phi == 0 && std::fabs(declDeg) == 90 && std::fmod(reclDeg, 180) != 0;
}

// The substyle's angle there (as equatorSubstyleAngle measures it), that of
// the latitudes a hair north, where the axis rises northwards by a hair: the
// style meets the plane far to the north along its horizontal when the plane
// leans forward (reclDeg < 0, its face turned down) and far to the south when
// it leans back. The dial's x axis points south on a plane facing west.
inline double polarAxisInPlaneSubstyleAngle(double declDeg, double reclDeg, double pi) {
    return (declDeg > 0) == (reclDeg < 0) ? pi / 2 : -pi / 2;
}

// The substyle hour angle there, the hour angle of the plane's normal a hair
// north: that normal leans off the pole towards the noon meridian when
// cos D cos i > 0 and towards midnight otherwise.
inline double squareStyleHourAngle(double declDeg, double reclDeg, double pi) {
    return (declDeg == 0) == (reclDeg == 0) ? 0 : pi;
}

// The substyle hour angle of a plane of declination D and zenithal tilt i
// (radians), typed as declDeg and reclDeg degrees (as the Run reduced them):
// the hour angle of its normal. A wall facing due north takes sin D exactly
// 0, so its substyle stays on the meridian (at midnight the half turn +pi of
// the declinations just below 180), and a plane upright or turned by a half
// turn sin i exactly 0, where the stored pi's sines of 180 would turn it by
// an angle that grows without bound towards the equator; on the equator a
// normal at a celestial pole takes the hour angle of the latitudes a hair
// north.
inline double planeSubstyleHourAngle(double phi, double D, double i, double declDeg, double reclDeg, double pi) {
    if (styleSquareOnEquator(phi, declDeg, reclDeg)) return squareStyleHourAngle(declDeg, reclDeg, pi);
    const bool halfTurns = std::fmod(reclDeg, 180) == 0;
    const double sinI = halfTurns ? 0.0 : std::sin(i);
    const double cosI = halfTurns ? (std::fmod(reclDeg, 360) == 0 ? 1.0 : -1.0) : std::cos(i);
    return SubstyleHourAngle(phi, D, meridianSine(D, declDeg), sinI, cosI);
}

// The chosen declination line keeps the side of the equinoctial line its
// sun lights. When the style stands square to the plane (sin e = +-1 for the
// style's elevation e: a south or north wall on the equator) that line is at
// infinity, above the plate when the style rises to it (e = 90) and below it
// otherwise, the limit of the latitudes a hair north; the stored pi's tangent
// of ArcSin(1) = pi / 2 would put it on the wrong side. Returns the sign of
// the offset of every point from it, or 0 for a line at a finite distance.
inline int equinoctialAtInfinity(double sinE) {
    return std::fabs(sinE) == 1 ? -Sgn(sinE) : 0;
}

// The dial plate typed in the panel, dial metres, y up: x1 left, x2 right,
// y1 top, y2 bottom. A box whose value cannot be read keeps 0.
struct DialFrame {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static DialFrame read();
    // No frame at all: every finite point is inside.
    static DialFrame unbounded();
    // Strictly inside: a point on an edge is outside.
    bool contains(double x, double y) const { return x1 < x && x < x2 && y2 < y && y < y1; }
};

// Cuts the segment a-b to the frame, its edges included: an end on the frame
// (within rounding of an edge) is kept exactly as given, an end beyond it is
// moved to where the segment leaves the frame. False when nothing of the
// segment lies on the frame, or only one point of it.
bool clipToFrame(const DialFrame& f, double& ax, double& ay, double& bx, double& by);

// The previous point of a line before its first point: no point is near it,
// so the first point kept joins nothing (the foot is no shadow of the line).
inline constexpr double kNoPoint = std::numeric_limits<double>::quiet_NaN();

// The solstices' declination (degrees): the sweeps of the declination run
// between -kSolstice and kSolstice.
inline constexpr double kSolstice = 23.445;

// The panel's default gnomon (metres). The lengths that decide what a family
// draws (join limits, the bands and steps of sweeps along a length) are
// written for it; a larger dial is the same drawing scaled.
inline constexpr double kDefaultGnomon = 0.2;
// How many times a dial of this size (its gnomon, or the length its limits
// measure) is larger than at the default gnomon: 1 at and below it, where
// the written lengths stand.
inline double sizeScale(double size) {
    return size > kDefaultGnomon ? size / kDefaultGnomon : 1.0;
}
// The sizeScale of the dial being drawn, whose size is its gnomon.
inline double gnomonScale() {
    return sizeScale(dial().gStyle);
}

// The one join rule of every family that draws a line point by point. A
// segment joins the points of two consecutive steps of one line: a step that
// places no point (the sun down or behind the plane, no solution) calls gap(),
// which ends the piece, and the next point placed only starts a new one. The
// new point must also lie inside the frame and closer to the previous one
// than the family's limit, a length written for the default gnomon and
// scaled with the dial's size (sizeScale), so that a larger dial draws the
// same drawing scaled.
struct Joiner {
    DialFrame frame;
    double threshold;
    double xp = kNoPoint, yp = kNoPoint;
    // limit: metres at the default gnomon; scale: the dial's sizeScale.
    Joiner(const DialFrame& f, double limit, double scale) : frame(f), threshold(limit * scale), scale_(scale) {}
    // A line through (x0, y0) starts from there.
    Joiner(const DialFrame& f, double limit, double scale, double x0, double y0)
        : frame(f), threshold(limit * scale), xp(x0), yp(y0), scale_(scale) {}
    // Another limit (metres at the default gnomon) for the lines that follow.
    void setLimit(double limit) { threshold = limit * scale_; }
    // Whether the point this step placed joins the previous step's point.
    bool joins(double x, double y) const {
        if (!frame.contains(x, y)) return false;
        const double dx = x - xp, dy = y - yp;
        return std::sqrt(dx * dx + dy * dy) < threshold;
    }
    // The point this step placed becomes the previous point.
    void moveTo(double x, double y) { xp = x, yp = y, started = true; }
    // This step placed no point: the piece ends here, and the next point
    // placed joins nothing before it.
    void gap() {
        xp = yp = kNoPoint;
        started = false;
    }
    // Every line of a family starts afresh: its first point kept joins
    // nothing of the line before (no sun casts a stroke between two lines).
    void startLine() { gap(); }

    // For families whose curves start afresh: the first point of a curve only
    // becomes the previous point, with no segment to the last curve's end.
    bool started = false;
    void restart() { gap(); }
    bool continues(double x, double y) const { return started && joins(x, y); }

  private:
    double scale_;
};

// More hour lines than this (over the usual 240 degrees, a subdivision finer
// than 48 seconds of time) would not fit one action's work budget, each line
// recording about a thousand segments: such a step draws none.
constexpr double kMaxHourLines = 1200;
// Refuses, with one message for the user, an hour-line sweep from start to
// end by the hour step the Hour fraction box gives that would draw more than
// kMaxHourLines lines.
void checkHourLines(double start, double end, double hourStepDeg);
// Refuses, with one message for the user, a sweep whose step comes from the
// Definition box (proportional to it) and that would pass the loop cap.
void checkDefinitionPasses(double start, double end, double step);

// (longitude - 15 x time zone) in radians, west positive, from the run values
// gEastSign and gLonAbs and the time zone typed in the panel.
double longitudeCorrection();
// The place as an engine's input step reads it: the stored pi, the latitude
// (gLatD, gLat, gLatRad), the longitude (gLonDeg, gLonAbs) and the longitude
// correction. A box that cannot be read ends the step there.
void readPlaceInputs();
// The hour-angle shift of standard meridian time in degrees (0 for local
// time); sets gStandardTime from the panel.
double standardTimeShiftDeg();

// A plane of declination D (from the south, west positive) and zenith
// distance z of its normal (z = pi/2 - reclination), with a gnomon of length
// L square to it.
struct PlaneShadowPoint {
    double sinPhi, cosPhi, sinD, cosD, sinZ, cosZ, L;
    double N; // common factor of the tan(delta) terms

    PlaneShadowPoint(double phi, double D, double z, double len)
        : sinPhi(std::sin(phi)), cosPhi(std::cos(phi)), sinD(std::sin(D)), cosD(std::cos(D)),
          sinZ(std::sin(z)), cosZ(std::cos(z)), L(len) {
        N = sinPhi * cosZ - cosPhi * sinZ * cosD;
    }

    // Shadow of the tip for hour angle H and tan(declination) t. den is the
    // sun's component along the plane's normal (divided by cos delta): the
    // sun lights the face only while it is positive. When den is 0 the point
    // cannot be placed and x, y keep their previous values.
    // Returns whether both were placed.
    bool place(double H, double t, double& x, double& y, double& den) const {
        double nx = 0, ny = 0;
        project(H, t, nx, ny, den);
        const bool placedX = skipStep([&] { x = cdiv(L * nx, den); });
        const bool placedY = skipStep([&] { y = cdiv(L * ny, den); });
        return placedX && placedY;
    }
    // The shadow as a fraction: x = L nx / den, y = L ny / den. While den is 0
    // (the sun in the plane) the shadow escapes to infinity along (nx, ny),
    // which is the sun's direction projected on the plane, reversed.
    void project(double H, double t, double& nx, double& ny, double& den) const {
        const double sH = std::sin(H), cH = std::cos(H);
        den = sinD * sinZ * sH + (cosPhi * cosZ + sinPhi * sinZ * cosD) * cH + N * t;
        nx = cosD * sH - (sinPhi * cH - cosPhi * t) * sinD;
        ny = cosZ * sinD * sH - (cosPhi * sinZ - sinPhi * cosZ * cosD) * cH - (sinPhi * sinZ + cosPhi * cosZ * cosD) * t;
    }
};

// The plane dials' lit rule, the one every plane dial asks. The horizontal
// through the gnomon tip meets a tilted plane in the horizon line y = limit; a
// point is the shadow of a sun above the horizon (the direction from it
// through the tip rises) while it lies below that line on a plane reclined
// less than 90 degrees (y <= limit), and above it on one reclined beyond 90,
// whose y axis runs down the slope (y >= limit). On a horizontal plane every
// point is such a shadow.
struct PlaneLit {
    bool horizontal = false;
    double limit = 0;
    bool downSlope = false;

    // A plane of zenithal reclination reclDeg (degrees) with its horizon line
    // at y = limit; 0 for the vertical dial.
    static PlaneLit ofPlane(double reclDeg, double limit) {
        return {std::abs(reclDeg) == 90, limit, std::abs(reclDeg) > 90};
    }

    // The point is the shadow of a real sun above the horizon: the sun of the
    // computed hour angle and declination when it is in front of the plane,
    // else the opposite direction (-delta, H + 180 degrees). Families whose
    // line is the same for a direction and its opposite (hour lines, azimuth,
    // Qibla) ask this alone.
    bool aboveHorizon(double y) const {
        if (horizontal) return true;
        return downSlope ? y >= limit : y <= limit;
    }
    // The computed sun itself lights the face (den > 0) and stands above the
    // horizon.
    bool operator()(double y, double den) const { return den > 0 && aboveHorizon(y); }

    // A sunrise or sunset sun (a day-boundary line of the old hours) stands
    // on the horizon at every latitude, so its shadow lies on the horizon
    // line itself, where y against the limit is left to the stored pi's
    // residues in the hour angle and in the plane's tilt (on the equator, a
    // plane facing east or west, they cancel and rounding alone decides).
    // The stored pi's cosine sinks that sun a hair below the horizon: the
    // point is the shadow of a real sun exactly when the computed sun is
    // behind the plane (den < 0), its opposite direction then a hair above
    // the horizon and in front. (Not on a horizontal plane, which has no
    // horizon line on it.)
    static bool sunkOnHorizon(double den) { return den < 0; }

    // The ordinate y of a shadow cast on the equator at an hour angle of a
    // right angle, by a sun of tangent of declination t whose component along
    // the plane's normal has the sign of den. That sun stands on the horizon,
    // so its shadow lies on the horizon line, and the stored pi (in the hour
    // angle and in the plane's tilt) leaves it within rounding on either
    // side. A hair north the sun is above the horizon exactly when it is north
    // of the equator: the point is the shadow of a real sun when that sun is
    // in front of the plane, or below the horizon and behind it. It is put on
    // the line or just off it on the dark side accordingly. A sun on the
    // equator itself keeps y, as at every latitude.
    double onEquatorHorizon(double t, double den, double y) const {
        if (horizontal || den == 0 || std::fabs(t) < 1e-9) return y;
        if ((den > 0) == (t > 0)) return limit;
        return std::nextafter(limit, downSlope ? -HUGE_VAL : HUGE_VAL);
    }
};

} // namespace engine
