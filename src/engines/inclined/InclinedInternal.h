#pragma once
// What the flat dial's families share: the plane of the Run, its lit side and
// the join of successive points.
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "engines/common/EngineKit.h"
#include "forms/Controls.h"
#include "plot/Plot.h"

#include <cmath>

namespace inclined {

using namespace engine;

// The plane dials' lit rule, with the horizon line the input step keeps: on
// a horizontal plane that is the frame's top edge, so that every point inside
// the frame counts as lit. Every family asks here.
inline bool litSide(double y) {
    const DialState& d = dial();
    PlaneLit lit = PlaneLit::ofPlane(d.gReclination, d.gHorizonY);
    lit.horizontal = false;
    return lit.aboveHorizon(y);
}

// The lit rule of a sunrise or sunset shadow (PlaneLit::sunkOnHorizon); a
// horizontal plane keeps its frame rule.
inline bool litSunkOnHorizon(double y, double den) {
    if (std::abs(dial().gReclination) == 90) return litSide(y);
    return PlaneLit::sunkOnHorizon(den);
}

// The plane as the input step left it. place() leaves the projection's terms
// in the dial state, as every family of the flat dial does.
class Plane {
  public:
    Plane()
        : state_(&dial()),
          sp_(state_->gLatRad, state_->gDeclRad, state_->gPi / 2 - state_->gReclinationRad, state_->gStyle),
          onEquator_(sp_.sinPhi == 0), atPole_(state_->atPole(&DialState::gLatD)),
          onHorizonEdge_(onEquator_ || atPole_) {}

    // Shadow of the tip for hour angle t and declination delta (radians). A
    // point that cannot be placed keeps x and y; the returned den is then 0.
    // horizonLimit: false for a line whose sun is on the horizon at every
    // latitude (a sunrise or a sunset), which keeps y as computed.
    double place(double t, double delta, double& x, double& y, bool horizonLimit = true) const {
        return placeByTan(t, std::tan(delta), x, y, horizonLimit);
    }
    // The same for a sun of tangent of declination tanDelta.
    double placeByTan(double t, double tanDelta, double& x, double& y, bool horizonLimit = true) const {
        double den = 0;
        sp_.place(t, tanDelta, x, y, den);
        if (onHorizonEdge_ && horizonLimit) [[unlikely]]
            y = onHorizonLine(t, tanDelta, den, y);
        state_->gProjNum = sp_.N;
        state_->gProjDen = den;
        return den;
    }

  private:
    // The shadows that lie on the horizon line itself, where y against the
    // limit is left to the stored pi's residues: they are put on the line or
    // just off it on the dark side, as the latitudes beside give them.
    [[gnu::cold, gnu::noinline]] double onHorizonLine(double t, double tanDelta, double den, double y) const {
        const PlaneLit lit = PlaneLit::ofPlane(state_->gReclination, state_->gHorizonY);
        // On the equator at 6 o'clock, on the side the latitudes a hair north
        // give it.
        if (onEquator_ && rightAngleCos(std::cos(t))) return lit.onEquatorHorizon(tanDelta, den, y);
        // At a pole typed exactly the sun of declination 0 runs along the
        // horizon. A hair off the pole it is up while cos H > 0: the point is
        // the shadow of a sun above the horizon when the computed sun is up
        // and in front of the plane, or down and behind it (its opposite then
        // up and in front).
        if (atPole_ && tanDelta == 0 && !lit.horizontal) {
            if (std::cos(t) * den > 0) return lit.limit;
            return std::nextafter(lit.limit, lit.downSlope ? -HUGE_VAL : HUGE_VAL);
        }
        return y;
    }

    DialState* state_; // held: every point writes the projection's terms there
    PlaneShadowPoint sp_;
    bool onEquator_, atPole_;
    bool onHorizonEdge_; // either: set once, tested per point
};

inline void segment(double x, double y, double xp, double yp, int32_t colour, const LayerArg& layer) {
    plot().xLine(x, -y, xp, -yp, colour, 1, true, layer);
}

} // namespace inclined
