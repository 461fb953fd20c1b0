#pragma once
// Geometry of the reflection dial. Space frame: origin at G, the foot of the
// perpendicular from the mirror centre to the dial plane; x east, y up (the
// zenith), z south; metres. Planes and the mirror are given by a declination
// (0 facing south, west positive) and a zenithal reclination (0 vertical, 90
// facing the zenith, -90 facing the ground).
//
// The spot of sunlight is computed statement by statement: a statement that
// fails (a ray parallel to the plane, a zero azimuth denominator, an overflow)
// leaves its target as the previous step left it, so LightSpot keeps every
// intermediate value between steps.
#include "engines/common/EngineKit.h"
#include "engines/common/SweepCache.h"

#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Numbers.h"

#include <cmath>
#include <cstdint>

namespace mirror {

using namespace engine;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline double dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Unit normal of a plane of declination D and zenithal reclination r (radians);
// the same formula gives the mirror's normal from its declination and inclination.
inline Vec3 planeNormal(double D, double r) {
    return {-std::cos(r) * std::sin(D), std::sin(r), std::cos(r) * std::cos(D)};
}
// Mirror centre M = L N, at distance L from the plane along its normal.
inline Vec3 mirrorCentre(double L, double r, double D) {
    return {-L * std::cos(r) * std::sin(D), L * std::sin(r), L * std::cos(r) * std::cos(D)};
}
// Reflected ray b = 2 c n - s for the sun direction s and the mirror normal n,
// with c = n . s the cosine of the angle of incidence.
inline Vec3 reflect(const Vec3& n, const Vec3& s, double c) {
    return {2 * c * n.x - s.x, 2 * c * n.y - s.y, 2 * c * n.z - s.z};
}
// The line M + t b meets the plane through G at t = K / Q (any sign of t).
// K depends only on the plane and the mirror; Q is 0 for a ray parallel to the plane.
inline double rayPlaneK(const Vec3& M, double sinD, double cosD, double tanR) {
    return tanR * M.y + cosD * M.z - sinD * M.x;
}
inline double rayPlaneQ(const Vec3& b, double sinD, double cosD, double tanR) {
    return sinD * b.x - tanR * b.y - cosD * b.z;
}
// Abscissa of a point of the plane: its component along the plane's
// horizontal axis (cos D, 0, sin D), which points east on a south wall.
inline double dialAbscissa(double xg1, double zg1, double sinD, double cosD) {
    return xg1 * cosD + zg1 * sinD;
}
// Polar angle of (xg1, zg1) from the south axis towards the east, in the
// quadrant of xg1 (pi/2 when zg1 is 0). Only kept for the shared values: the
// abscissa is dialAbscissa, which does not lose the sign at zg1 = 0.
double polarAngle(double xg1, double zg1, double pi);
// Hour angle of the mirror's normal n (radians, west positive, within
// (-pi, pi] of the stored pi): the full-circle angle of n's westward
// component and its component towards the equator's upper meridian point,
// so the quadrant follows n itself, as the spot's reflection does. A mirror
// declination of 0 or +-180 (dDeg in degrees, as typed) puts n in the
// meridian: its westward component is taken as exactly 0, where the sine of
// the stored pi would leave a residue of 4e-10 that turns a noon normal into
// 11h 59 and a midnight one into 0h; a normal beyond the pole takes pi. On the
// equator a vertical mirror (iDeg 0) takes Sgn(d) pi / 2, unless it faces a pole.
double normalHourAngle(double dDeg, double iDeg, double phi, double pi);
// A declination typed as a whole number of half turns (0, +-180, ...): the
// normal lies in the meridian, its westward component exactly 0.
inline bool inMeridian(double dDeg) {
    return std::fmod(dDeg, 180) == 0;
}
// Ordinate along the line of steepest slope, upwards: yg1 / cos r; on a floor
// (reclination exactly 90) the southward coordinate zg1, the plane seen from below.
double dialOrdinate(double yg1, double zg1, double cosR, double reclinationDeg);

// Which of the time inputs a routine reads with its set-up.
enum class TimeInputs { All, LongitudeOnly, None };

// What every routine of the dial reads before its loops.
struct MirrorSetup {
    DialFrame frame;
    double subdivision = 0; // TxtHour
    double d = 0, i = 0;    // mirror declination and inclination, degrees
    Vec3 M, n;
    // Copies of the shared values the spot needs, with their trigonometry.
    double pi = 0, lambdaDeg = 0, standardTime = 0, reclinationDeg = 0;
    double sinPhi = 0, cosPhi = 0, sinD = 0, cosD = 0, tanR = 0, cosR = 1, K = 0;
    // The spot lies L / (N . b) from the mirror. The stored pi is off by
    // 4e-10, which leaves a ray meant to run along the plane with an N . b of
    // a few 1e-9 at most: a spot farther than kFarSpot mirror distances is
    // that ray, parallel to the plane (the same within 6e-7 degrees, far finer
    // than any angle typed), at infinity and not a place on the dial.
    static constexpr double kFarSpot = 1e8;
    double farSpot = 0;
    // A coordinate of the spot, failing beyond farSpot (or not finite).
    double near(double v) const {
        if (!(std::fabs(v) <= farSpot)) fail(FailKind::Overflow, "spot at infinity");
        return v;
    }

    // The whole set-up from the panel, storing the shared values.
    static MirrorSetup read(TimeInputs time = TimeInputs::All);
    void readFrame();
    // d and i from the panel (i from the horizontal while OptHorizontal is chosen).
    void readMirrorAngles();
    // gReclinationRad from gReclination, then placeMirrorOnPlane().
    void placeMirror();
    // M (into gPointX..Z) on the plane gReclinationRad as it stands, and n.
    void placeMirrorOnPlane();
    // The copies above from the shared values.
    void capture();

    bool inside(double x, double y) const { return frame.contains(x, y); }
};

enum class SunForm { AltAzimuth, Equatorial };

// The sun's altitude from its sine, into h. The sine is a sum of products
// that can round past +-1 with the sun in the zenith (or the nadir), where
// ArcSin has no value: that sun is the zenith's (the nadir's), as the
// declinations beside it approach, not a step without a spot.
[[gnu::cold, gnu::noinline]] double altitudeBeyondRounding(double sinh);
template <class Target> inline void setSunAltitude(Target& h, double sinh) {
    if (!skipStep([&] { h = ArcSin(sinh); })) skipStep([&] { h = altitudeBeyondRounding(sinh); });
}

// The spot for one sun position, with every intermediate value of the last step.
class LightSpot {
  public:
    // Single: a spot at infinity keeps the previous one (lost). Lines: it
    // keeps it too, and the step stops there (a line has nothing to draw at
    // infinity); the shared values that no spot needs (gIncidence,
    // gScratchAngle) are left to endLine, once a line.
    enum class Use { Single, Lines };
    explicit LightSpot(const MirrorSetup& setup, Use use = Use::Single);

    Vec3 s, b;
    double c = 0;
    double xg1 = 0, yg1 = 0, zg1 = 0; // spot in space
    double xg = 0, yg = 0;            // dial coordinates
    // The last step placed no spot: its ray ran parallel to the plane (or
    // its spot overflowed), or a coordinate of it could not be computed; the
    // coordinates kept are an earlier step's.
    bool lost = false;

    // H in degrees (afternoon positive), delta in degrees (north positive);
    // corrected: the hour angle is H - lambda when standard time is chosen.
    void at(double Hdeg, double deltaDeg, SunForm form, bool corrected);
    // The same for the hour angle already in gHourAngle and delta in radians.
    void atHourAngle(double deltaRad, SunForm form);
    // The sun at azimuth A (gSunAz) and altitude h (gSunAngle), as they stand.
    void fromAltAz();
    // Steps after the sun direction: reflection, spot in space, dial coordinates.
    void fromSun(const Vec3& sun);
    bool inside() const { return setup_.inside(xg, yg); }
    // A line's end (Use::Lines): the shared values of its last step that the
    // spots themselves do not need, the angle of incidence and the spot's
    // polar angle, as a step of Use::Single leaves them.
    void endLine();
    const MirrorSetup& setup() const { return setup_; }
    double sinH() const { return sinH_; }
    double cosH() const { return cosH_; }

  private:
    void sunAltAzimuth();
    void sunEquatorial();
    void setHour(double H);
    void setDecl(double delta);

    const MirrorSetup& setup_;
    DialState& g_;
    bool lines_ = false;
    bool reflected_ = false; // some step has reflected a sun
    // What a spot takes from its hour angle or its declination alone. The
    // lines of a routine repeat one sweep of either (every hour line the same
    // declinations, every curve the same hour angles).
    struct HourTerms {
        double sinH = 0, cosH = 1;
    };
    struct DeclTerms {
        double sinDel = 0, cosDel = 1, tanDel = 0;
    };
    SweepCache<HourTerms> hours_;
    SweepCache<DeclTerms> decls_;
    bool haveH_ = false, haveD_ = false;
    double lastH_ = 0, sinH_ = 0, cosH_ = 1;
    double lastD_ = 0;
    DeclTerms del_;
};

// The mirror's normal n and the reflected ray b of the spot, one component a
// line ("nx   0.5"), through the caller's line writer.
template <class Line> void listNormalAndRay(Line&& line, const MirrorSetup& S, const LightSpot& ls) {
    line([&] { return "nx   " + R5(S.n.x); });
    line([&] { return "ny   " + R5(S.n.y); });
    line([&] { return "nz   " + R5(S.n.z); });
    line([&] { return "bx   " + R5(ls.b.x); });
    line([&] { return "by   " + R5(ls.b.y); });
    line([&] { return "bz   " + R5(ls.b.z); });
}

} // namespace mirror
