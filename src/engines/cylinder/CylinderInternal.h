#pragma once
// Pieces the cylinder's line families share: the convexity sign, the lit
// sector of a convex cylinder, and the join rule that turns a sweep of points
// into segments. Private to the engine.
#include "engines/common/EngineKit.h"
#include "engines/cylinder/CylinderProjection.h"

#include "plot/Plot.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace cylinder {

// The families' convexity sign: -1 with the concave option, +1 otherwise
// (also when neither option is selected, where the set-up's gCylSign says -1).
double familyConvexSign();
// Sets gConvexSign from the options for a family about to draw.
void setFamilyConvexSign();

// The lit sector of a convex cylinder seen from the tip: gSunAz and
// gSectorAzEast, the azimuth limits of a shadow on the surface, and
// gConvexXLimit, the largest |x| the tip sees. Computed for either convexity.
void computeLitSector();

// A point of a family is shown when it lies at or below the horizon line and,
// on a convex cylinder, on the part of the surface the tip sees.
struct Visibility {
    bool convex;
    double xLimit;
    static Visibility current() {
        const DialState& d = dial();
        return {d.gConvexSign == 1, d.gConvexXLimit};
    }
    bool operator()(const DialPoint& p) const { return p.y <= 0 && (!convex || std::fabs(p.x) < xLimit); }
};

// The join rule of a sweep. A step whose sun gives no point (no solution, a
// ray that misses the column), or a point no lit sun casts (above the horizon
// line: the sun below the horizon; on a convex cylinder where the tip cannot
// see: the sun behind the column), places no point: the piece ends there
// (the joiner's gap), and the next point only starts a new one. Any other
// point becomes the previous point; it is joined to the previous step's
// point when the joiner accepts it (inside its frame and closer than its
// threshold). The first point of each curve only starts the curve. A curve
// without a join threshold joins only two points inside its frame
// (fromShownOnly): its first point after it enters the frame would otherwise
// be joined to the last one outside it, however far. On a concave cylinder
// no segment crosses the seam of the unrolled surface (x = +-pi R, the
// generator opposite G): a step that moves x by more than half the turn
// crossed it, and its two points stand at opposite edges of the unrolled dial.
class Curve {
  public:
    Curve(const engine::Joiner& join, Visibility visible, bool fromShownOnly = false)
        : join_(join), visible_(visible), fromShownOnly_(fromShownOnly),
          halfTurn_(visible.convex ? std::numeric_limits<double>::infinity() : dial().gPi * dial().gRadius) {}
    void restart() {
        join_.restart();
        prevShown_ = false;
    }
    // This step placed no point: the piece ends.
    void gap() {
        join_.gap();
        prevShown_ = false;
    }
    // Draws the segment from the step's point p to the previous step's point
    // with draw(x1, y1, x2, y2) in plot coordinates when the rule says so;
    // no point (std::nullopt) is a gap.
    template <class Draw> void add(const std::optional<DialPoint>& p, Draw&& draw) {
        if (!p || !visible_(*p)) {
            gap();
            return;
        }
        const bool inFrame = join_.frame.contains(p->x, p->y);
        if (inFrame && join_.continues(p->x, p->y) && (!fromShownOnly_ || prevShown_) &&
            !(std::fabs(p->x - join_.xp) > halfTurn_))
            skipStep([&] { draw(p->x, -p->y, join_.xp, -join_.yp); });
        join_.moveTo(p->x, p->y);
        prevShown_ = inFrame;
    }

  private:
    engine::Joiner join_;
    Visibility visible_;
    bool fromShownOnly_;
    double halfTurn_; // the seam's test; none on a convex cylinder
    bool prevShown_ = false;
};

// The dial's size for its join limits: the gnomon. The shadows, and the
// spacing of two steps of a sweep, scale with the gnomon and the radius
// together; the limits are written for the panel's default cylinder (a
// 0.2 m gnomon), and a cylinder whose gnomon and radius are k times larger
// is the same drawing k times larger. At the default gnomon and below the
// written limits stand.
inline double limitScale() {
    return engine::gnomonScale();
}
// Joiner without a frame (the families not clipped to the dial plate).
inline engine::Joiner unframed(double limit) {
    return engine::Joiner(engine::DialFrame::unbounded(), limit, limitScale());
}
constexpr double kNoJoinLimit = std::numeric_limits<double>::infinity();

// The sweep of the solar declination that the hour lines, the substyle and
// the unequal hours share: 938 values from -23.445, the last 23.405.
constexpr double kDeclFirst = -23.445, kDeclStep = 0.05;

// The horizontal section through the tip, as the style triangle and the
// cross-section use it: origin on the axis, X along the unrolled x, Y north.
struct SectionPoint {
    double x = 0, y = 0;
};
struct SectionGeometry {
    bool concave = true;
    SectionPoint foot, tip;
    // N: where the noon shadow of the tip, along the meridian line X = tip.x,
    // meets the circle; it exists only when |X| < R.
    bool noonExists = false;
    double noonY = 0;
};
SectionGeometry sectionGeometry();

// The angle at the axis from the foot G to the noon generator, signed as the
// unrolled x (x = R times it): the generator on which the tip's noon shadow
// falls. None when the meridian line through the tip misses the circle. The
// noon generator, the style triangle and its "N" all stand on it.
std::optional<double> noonGeneratorAngle();

} // namespace cylinder
