#pragma once
// Pieces shared by the line families of the vertical dial: the frame of the
// panel, the shadow of the gnomon tip and the joining of points into segments.
// Private to the engine.
#include "common/Angles.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "common/Loop.h"
#include "engines/common/EngineKit.h"
#include "engines/common/SweepCache.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vertical {

using namespace engine;

// How a family turns the azimuth by half a turn when the signs of sin H and
// sin A disagree.
enum class Fold {
    AwayFromWall, // -Sgn(A - D)
    HalfTurn,     // +1
    WithHour,     // +Sgn(H)
    AgainstHour,  // -Sgn(H)
    BackToZero,   // -pi for A >= 0, +pi for A < 0 (the analemma's own turn)
};

// The shadow of the gnomon tip for an hour angle and a solar declination.
// The azimuth, x and y live here for the whole routine and the altitude lives
// in dial().gSunAngle. A step whose shadow cannot be computed (a statement of
// it failed) places no point: x and y are then kNoPoint, never a value an
// earlier step left, so the lit test and the frame refuse it and a joiner
// treats it as a gap. The sines of the last hour angle and declination are
// kept, as the families vary only one of the two along a sweep.
class Shadow {
  public:
    double A = 0, x = 0, y = 0;

    Shadow() : state_(&dial()) {
        const DialState& d = *state_;
        sinLat_ = std::sin(d.gLatRad);
        cosLat_ = std::cos(d.gLatRad);
        onEquator_ = sinLat_ == 0;
        decl_ = d.gDeclRad;
        style_ = d.gStyle;
        pi_ = d.gPi;
    }

    void compute(double H, double delta, Fold fold) {
        setHour(H);
        setDecl(delta);
        const double den = sinLat_ * cosH_ - cosLat_ * tanD_;
        if (azimuthTurns(sinH_, atanOfQuotient(sinH_, den, A), den)) {
            int s = 1;
            switch (fold) {
            case Fold::AwayFromWall:
                s = -Sgn(A - decl_);
                break;
            case Fold::HalfTurn:
                s = 1;
                break;
            case Fold::WithHour:
                s = Sgn(H);
                break;
            case Fold::AgainstHour:
                s = -Sgn(H);
                break;
            case Fold::BackToZero:
                s = A < 0 ? 1 : -1;
                break;
            }
            A = A + turnSide(s) * pi_;
        }
        // The altitude as ArcSin computes it; its tangent comes with it.
        // On the equator an hour angle of a right angle puts the sun on the
        // horizon whatever its declination, where the stored pi's cosine of
        // it (-2e-10) would sink every such sun: take the limit of the
        // latitudes above 0, up exactly when the sun is north of the equator.
        double z = sinLat_ * sinD_ + cosLat_ * cosD_ * cosH_;
        if (onEquator_ && rightAngleCos(cosH_)) z = equatorRightAngleAltitudeSine(z, sinD_);
        double tanAltitude = 0;
        const bool ok = skipStep([&] {
            if (z == 1 || z == -1) {
                state_->gSunAngle = ArcSin(z);
                tanAltitude = ctan(state_->gSunAngle);
            } else {
                // The projection needs only the tangent; the angle is taken
                // when someone reads it (after a failed step, or the next routine).
                const double q = cdiv(z, csqrt(1 - z * z));
                state_->gSunAngle.setTangent(q);
                tanAltitude = q;
            }
        });
        if (ok)
            projectWith(tanAltitude);
        else
            noPoint(); // an earlier step's altitude casts no shadow of this one
    }

    // The shadow for the azimuth A already set and the altitude in gSunAngle.
    void project() {
        double tanAltitude = 0;
        if (skipStep([&] { tanAltitude = ctan(state_->gSunAngle); }))
            projectWith(tanAltitude);
        else
            noPoint();
    }
    // This step places no point (its sun could not be found).
    void noPoint() { x = y = kNoPoint; }
    // Whether this step placed a point (no statement of it failed).
    bool placed() const { return !std::isnan(y); }

    bool lit() const { return y <= 0; }

    // Spare stores for the terms of the shadows' sweeps: a routine holds up
    // to three at once, and the default dial's declination curves sweep 4801
    // hour angles (a store's room doubles from 4096 to 8192 for them).
    static void prepareStorage() { SweepCache<Terms>::prepareSpares(3, 8192); }
    // On the storage thread: one store for the longest sweep of a dial ten
    // times finer (48,001 hour angles), which a routine's first cache takes.
    static void prepareStorage(const std::atomic<bool>& stop) { SweepCache<Terms>::prepareSpares(1, 49152, stop); }

    double sinLat() const { return sinLat_; }
    double cosLat() const { return cosLat_; }
    double decl() const { return decl_; }
    double style() const { return style_; }
    double pi() const { return pi_; }

  private:
    void projectWith(double tanAltitude) {
        // cos of a double angle is never exactly 0, so tan = sin / cos here.
        const double s = std::sin(A - decl_), c = std::cos(A - decl_);
        if (!skipStep([&] { x = fin(style_ * cdiv(s, c)); })) return noPoint();
        if (!skipStep([&] { y = cdiv(-style_ * tanAltitude, c); })) noPoint();
    }
    void setHour(double H) {
        if (H == lastH_ && haveH_) return;
        lastH_ = H, haveH_ = true;
        const Terms& t = hours_.at(H, [](double v, Terms& out) { out.s = std::sin(v), out.c = std::cos(v); });
        sinH_ = t.s, cosH_ = t.c;
    }
    void setDecl(double delta) {
        if (delta == lastD_ && haveD_) return;
        lastD_ = delta, haveD_ = true;
        const Terms& t = decls_.at(delta, [](double v, Terms& out) {
            out.s = std::sin(v), out.c = std::cos(v), out.t = std::tan(v);
        });
        sinD_ = t.s, cosD_ = t.c, tanD_ = t.t;
    }

    struct Terms {
        double s = 0, c = 1, t = 0;
    };
    // The sines, cosines and tangents of the hour angles and declinations
    // a routine sweeps.
    SweepCache<Terms> hours_, decls_;

    DialState* state_;
    double sinLat_, cosLat_, decl_, style_, pi_;
    bool onEquator_; // the latitude is exactly 0: set once, tested per point
    double lastH_ = 0, sinH_ = 0, cosH_ = 1;
    double lastD_ = 0, sinD_ = 0, cosD_ = 1, tanD_ = 0;
    bool haveH_ = false, haveD_ = false;
};

// Spare stores for the declination terms of the unequal hours (the second
// on the storage thread, for the dense dial).
void prepareUnequalStorage();
void prepareUnequalStorage(const std::atomic<bool>& stop);

} // namespace vertical
