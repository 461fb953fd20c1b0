#pragma once
// The shadow of the gnomon tip on the unrolled surface of a vertical cylinder,
// shared by every line family of the cylindrical dial.
//
// Unrolled coordinates (metres): origin at the foot G, x the arc length along
// the horizontal section, growing to the right of an observer who faces the
// dial; y the height above the (horizontal) gnomon.
#include "common/DialState.h"

#include <optional>

namespace cylinder {

struct DialPoint {
    double x, y;
};

// How a family's projection differs from the hour lines'.
struct ProjectionRules {
    // |sin h| = 1 takes the closed form h = +-pi/2 (otherwise the point fails).
    bool zenithClosedForm = true;
    // beta through the shared ArcSin rather than the arctangent form.
    bool betaByArcSin = false;
    // The azimuth is turned by half a turn towards 0 rather than towards the
    // dial's declination.
    bool foldAboutZero = false;
    // At latitude 0 the equinoctial takes the sun due east or west, with the
    // altitude 90 degrees less the hour angle.
    bool equatorEquinoctial = false;
    // At latitude exactly 0 a sun at an hour angle of a right angle stands on
    // the horizon for every declination; its altitude is taken as the
    // latitudes a hair north see it (above for a northern declination). Off
    // for a line whose hour angle is itself the sunset's, which is on the
    // horizon at every latitude.
    bool equatorHorizonLimit = true;
    // The rate at which the line's hour angle leaves the right angle as the
    // latitude grows from 0 (cos H / sin latitude): 0 for a line of a fixed
    // hour; the substyle's 1 / |tan D|. A hair north the sun's altitude is
    // latitude times (sin delta + this cos delta): its sign decides.
    double equatorHourSlope = 0;
    // At latitude exactly 0, how fast the line's hour angle moves as the
    // latitude grows, per radian of latitude and per unit of tan delta (an
    // Italic hour +1, a Babylonian -1, a temporary one n / 6 - 1; 0 for a
    // line of a fixed hour). A point exactly on the seam of a niche takes the
    // edge that the latitudes a hair north give it.
    double equatorHourRate = 0;
    // Only suns whose azimuth, taken within the turn about the dial's
    // declination, lies strictly between these limits (radians) give a point:
    // the lit sector of a convex cylinder.
    bool sectorGate = false;
    double sectorEast = 0, sectorWest = 0;
};

// Projection of a sun (hour angle H, declination delta, radians) for the dial
// in the dial state: latitude, declination, radius, gnomon length and the
// families' convexity sign gConvexSign. Leaves theta in gScratchAngle and the
// altitude in gSunAngle. A sun exactly at the dial's declination casts its
// point under the gnomon's foot (x = 0, y = -L tan h). A sun whose azimuth's
// quotient has no denominator stands due east or west. Any other division
// that cannot be made (the sun in the zenith, a radius of 0, a ray grazing
// the cylinder) gives no point, as does a ray that misses the cylinder.
class CylinderShadowPoint {
  public:
    // typedDecl: the typed declination of the dial that the noon case tests.
    CylinderShadowPoint(double typedDecl, ProjectionRules rules = {});

    std::optional<DialPoint> operator()(double H, double delta);

    // The tangent of the declination delta (radians), as the projection of a
    // sun of that declination takes it: a sweep that needs it before the
    // point (the day arc) takes it from here rather than computing it twice.
    double tanDecl(double delta) {
        setDecl(delta);
        return tanDelta_;
    }

    // The rate of equatorHourRate for the lines that follow.
    void setEquatorHourRate(double rate) { rules_.equatorHourRate = rate; }

    // The azimuth of the last point, from the south, west positive.
    double azimuth() const { return A_; }

  private:
    void setHour(double H);
    void setDecl(double delta);
    // The sun's azimuth (from the south, west positive) at hour angle H for
    // a latitude of the given sine and cosine, turned by half a turn when the
    // sun stands north of the east-west line; none where it is undefined.
    // Both steps run for every point: kept inline in it.
    [[gnu::always_inline]] std::optional<double> azimuth(double sinH, double cosH, double sinPhi,
                                                         double cosPhi) const;
    // The angle of the shadow point about the axis for the sun at azimuth A,
    // given sinAD = sin(A - D) (the height takes it too).
    [[gnu::always_inline]] std::optional<double> angleAbout(double A, double sinAD) const;

    DialState* state_;
    ProjectionRules rules_;
    double typedDecl_;
    double phi_, sinPhi_, cosPhi_, D_, R_, L_, s_, pi_;
    double A_ = 0;
    bool haveH_ = false, haveD_ = false;
    double H_ = 0, sinH_ = 0, cosH_ = 1;
    double delta_ = 0, sinDelta_ = 0, cosDelta_ = 1, tanDelta_ = 0;
};

} // namespace cylinder
