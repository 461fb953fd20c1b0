#include "engines/cylinder/CylinderProjection.h"

#include "common/Angles.h"
#include "common/Failure.h"
#include "engines/common/EngineKit.h"

#include <cmath>

namespace cylinder {

namespace {

// The angle a taken within the turn about centre: centre - pi < a <= centre
// + pi, or within the turn widened by slack on either side.
double withinTurn(double a, double centre, double pi, double slack = 0) {
    if (a - centre > pi + slack) return a - 2 * pi;
    if (a - centre <= -pi - slack) return a + 2 * pi;
    return a;
}

// A shadow on the seam of a concave cylinder (x = +-pi R, the generator
// opposite G) reaches it at theta = +-pi only within rounding: the stored pi
// exceeds pi by 4.1e-10, and the arcsine carries that into theta, scaled by
// (R - L) / R. Such a point keeps the side the quadrant step gave it. A
// point farther past the seam (a wall a hair off due north) is a real sun's
// and goes round to the other edge.
constexpr double kSeamSlack = 1e-8;

// A point reaches the seam exactly only within rounding of the stored pi:
// theta is there within this of +-pi.
constexpr double kOnSeam = 5e-9;

// The latitude (radians) that stands for "a hair north" when a point on the
// seam at latitude 0 takes the edge of its neighbours.
constexpr double kHairNorth = 1e-7;

// The altitude that stands for the horizon approached from above or below:
// small enough to leave the point on the horizon line, large enough to keep
// its sign through the products of the height.
constexpr double kHorizonLimit = 1e-12;

} // namespace

CylinderShadowPoint::CylinderShadowPoint(double typedDecl, ProjectionRules rules)
    : state_(&dial()), rules_(rules), typedDecl_(typedDecl) {
    const DialState& d = *state_;
    phi_ = d.gLatRad;
    sinPhi_ = std::sin(phi_);
    cosPhi_ = std::cos(phi_);
    D_ = d.gDeclRad;
    R_ = d.gRadius;
    L_ = d.gStyle;
    s_ = d.gConvexSign;
    pi_ = d.gPi;
}

void CylinderShadowPoint::setHour(double H) {
    if (haveH_ && H == H_) return;
    haveH_ = true;
    H_ = H;
    sinH_ = std::sin(H);
    cosH_ = std::cos(H);
}

void CylinderShadowPoint::setDecl(double delta) {
    if (haveD_ && delta == delta_) return;
    haveD_ = true;
    delta_ = delta;
    sinDelta_ = std::sin(delta);
    cosDelta_ = std::cos(delta);
    tanDelta_ = std::tan(delta);
}

inline std::optional<double> CylinderShadowPoint::azimuth(double sinH, double cosH, double sinPhi,
                                                          double cosPhi) const {
    // Azimuth of the sun from the south, west positive: the arctangent, turned
    // by half a turn when the sun stands north of the east-west line (the
    // quadrant atan2 would give, also at noon, where the sine of H is 0 and
    // only the denominator's sign tells a sun north of the zenith).
    double A0;
    bool north;
    if (rules_.equatorEquinoctial && sinPhi == 0) {
        A0 = pi_ / 2;
        north = Sgn(sinH) != Sgn(std::sin(A0));
    } else {
        const double den = cosH * sinPhi - tanDelta_ * cosPhi;
        const double q = sinH / den;
        if (std::isfinite(q)) {
            A0 = std::atan(q);
            north = Sgn(sinH) != Sgn(std::sin(A0)) || (sinH == 0 && den < 0);
        } else {
            // den is 0 (or the quotient overflows): the sun due east or west;
            // in the zenith (sin H 0 too) the shadow is at infinity.
            if (sinH == 0) return std::nullopt;
            A0 = engine::azimuthWithoutQuotient(sinH);
            north = false;
        }
    }
    double A = A0;
    if (north) {
        if (rules_.foldAboutZero)
            A = A0 > 0 ? A0 - pi_ : A0 + pi_;
        else
            A = A0 - (A0 - D_ > 0 ? pi_ : -pi_);
    }
    if (rules_.sectorGate) {
        // The sector D +- asin k may reach past half a turn: the azimuth is
        // taken within the turn about D before the test.
        A = withinTurn(A, D_, pi_);
    }
    return A;
}

inline std::optional<double> CylinderShadowPoint::angleAbout(double A, double sinAD) const {
    // Angle between the shadow ray and the radius at the shadow point.
    if (R_ == 0) return std::nullopt;
    const double s1 = sinAD * (R_ + s_ * L_) / R_;
    if (!std::isfinite(s1)) return std::nullopt;
    const double c2 = 1 - s1 * s1;
    if (c2 < 0) return std::nullopt; // the ray misses the cylinder
    double beta;
    if (rules_.betaByArcSin) {
        beta = ArcSin(s1);
    } else {
        const double c = std::sqrt(c2);
        if (c == 0) return std::nullopt;
        beta = std::atan(s1 / c);
    }
    return s_ * (D_ - A + beta);
}

std::optional<DialPoint> CylinderShadowPoint::operator()(double H, double delta) {
    if (!std::isfinite(H) || !std::isfinite(delta)) return std::nullopt;
    setHour(H);
    setDecl(delta);
    const bool equator = rules_.equatorEquinoctial && phi_ == 0;

    const std::optional<double> azimuthNow = azimuth(sinH_, cosH_, sinPhi_, cosPhi_);
    if (!azimuthNow) return std::nullopt;
    const double A = *azimuthNow;
    A_ = A;
    if (rules_.sectorGate && !(rules_.sectorEast < A && A < rules_.sectorWest)) return std::nullopt;

    const double sinAD = std::sin(A - D_);
    const std::optional<double> angle = angleAbout(A, sinAD);
    if (!angle) return std::nullopt;
    const double theta = *angle;
    // On a concave cylinder theta follows A - D round the whole turn: a sun
    // south-east or south-west of a wall facing north (|D| > 90 degrees)
    // keeps A - D beyond half a turn after the quadrant step, and its point
    // would land a full turn (2 pi R) past the seam of the unrolled surface.
    // Its place is within the turn about G, |x| <= pi R. The height below
    // takes the sine of theta as computed: a turn of twice the stored pi
    // would shift it.
    double around = s_ == 1 ? theta : withinTurn(theta, 0, pi_, kSeamSlack);
    if (s_ != 1 && phi_ == 0 && !equator && std::fabs(std::fabs(around) - pi_) <= kOnSeam) {
        // On the seam at latitude exactly 0 the rounding alone would pick the
        // edge. The latitudes a hair north move the sun off the seam's
        // azimuth to one side: the point takes the edge they draw it at.
        const double Hn = H + rules_.equatorHourRate * tanDelta_ * kHairNorth;
        const auto An = azimuth(std::sin(Hn), std::cos(Hn), std::sin(kHairNorth), std::cos(kHairNorth));
        const auto near = An ? angleAbout(*An, std::sin(*An - D_)) : std::nullopt;
        // Moving past +pi the point comes in at the edge -pi R, and back.
        const double moved = near ? withinTurn(*near - theta, 0, pi_) : 0;
        if (moved != 0) around = moved > 0 ? -std::fabs(around) : std::fabs(around);
    }
    state_->gScratchAngle = around;

    // Altitude of the sun and its tangent.
    double h, tanH;
    if (rules_.equatorHorizonLimit && phi_ == 0 && engine::rightAngleCos(cosH_)) {
        // At latitude exactly 0 the sun at 6 o'clock stands on the horizon
        // whatever its declination, so whole lines lie on it. Take the limit
        // of the latitudes a hair north: a northern sun just above the
        // horizon, a southern one (and the equinoctial's, as at every other
        // latitude with the stored pi) just below.
        h = sinDelta_ + rules_.equatorHourSlope * cosDelta_ > 0 ? kHorizonLimit : -kHorizonLimit;
        tanH = h;
    } else if (equator) {
        h = pi_ / 2 - std::fabs(H);
        tanH = std::tan(h);
    } else {
        const double sinh = sinPhi_ * sinDelta_ + cosDelta_ * cosPhi_ * cosH_;
        if (rules_.zenithClosedForm && (sinh == 1 || sinh == -1)) {
            h = Sgn(sinh) * pi_ / 2;
            tanH = std::tan(h);
        } else {
            const double c = 1 - sinh * sinh;
            if (!(c > 0)) return std::nullopt;
            tanH = sinh / std::sqrt(c);
            h = std::atan(tanH);
        }
    }
    state_->gSunAngle = h;

    DialPoint p;
    p.x = R_ * around;
    if (H == 0 && typedDecl_ == 0) {
        // Noon on a dial facing due south, where sin(A - D) is 0: the shadow
        // runs along the meridian, L from the tip to the generator of G while
        // the sun stands south of the zenith (latitude above its declination).
        // North of it the shadow runs away from G: inside a concave niche
        // across to the far wall (x = +-pi R), R + (R + sL) from the tip; a
        // convex column hides it (y > 0, never drawn). Beyond the polar
        // circle a winter noon sun stands south and below the horizon, where
        // the tangent of phi - delta turns negative as well: its point lies
        // above the gnomon (y > 0, never drawn), as a hair off due south.
        const double zenith = phi_ - delta;
        const double t = std::tan(zenith);
        if (t == 0) return std::nullopt; // the sun in the zenith
        if (zenith < 0 && s_ != 1)
            p.y = (2 * R_ + s_ * L_) / t;
        else
            p.y = -L_ / t;
    } else if (sinAD == 0) {
        // The sun straight in front of the dial (A = D): the shadow of the tip
        // runs along the gnomon onto the generator of G, L from the tip on
        // either convexity (the limit of the formula below, whose sine of
        // theta is 0 here too). A sun straight behind it gives no point.
        if (!(std::cos(A - D_) > 0)) return std::nullopt;
        p.y = -L_ * tanH;
    } else {
        p.y = -R_ * std::sin(theta) * tanH / sinAD;
    }
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

} // namespace cylinder
