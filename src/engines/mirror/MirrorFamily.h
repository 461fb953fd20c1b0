#pragma once
// The sweep every line family of the reflection dial shares.
#include "engines/mirror/MirrorGeometry.h"

#include "plot/Plot.h"

#include <limits>
#include <type_traits>

namespace mirror {

// The spots of a line are joined however far apart they fall: the path of
// the spot has no distance limit (the frame alone bounds what is drawn).
inline constexpr double kNoJoinLimit = std::numeric_limits<double>::infinity();

// One line of a family: the loop variable runs from start to end by step (a
// counted loop; when var is given the variable also lives there, as the
// declination does in the dial state), the spot is computed at each value,
// and a spot strictly inside the frame is joined to the spot of the step
// before, wherever that lies. A step that places no spot ends the piece: the
// next spot joins nothing before it.
struct FamilyLine {
    double start, end, step;
    int32_t colour;
    const LayerArg& layer;
    double* var = nullptr;
};

// spotAt(v) computes the spot; when it returns a bool, false says the step
// has no spot (the sun never reaches the line's condition there). A ray
// along the plane or a coordinate that could not be computed places none
// either (LightSpot::lost).
template <class SpotAt> void traceLine(LightSpot& ls, const FamilyLine& line, SpotAt&& spotAt) {
    daZire& z = plot();
    Joiner join(ls.setup().frame, kNoJoinLimit, 1);
    auto body = [&](double& v) __attribute__((always_inline)) {
        if constexpr (std::is_same_v<decltype(spotAt(v)), bool>) {
            if (!spotAt(v)) return join.gap();
        } else {
            spotAt(v);
        }
        if (ls.lost) return join.gap();
        if (join.continues(ls.xg, ls.yg))
            skipStep([&] { z.xLine(ls.xg, -ls.yg, join.xp, -join.yp, line.colour, 1, true, line.layer); });
        join.moveTo(ls.xg, ls.yg);
    };
    if (line.var)
        sweep(*line.var, line.start, line.end, line.step, body);
    else
        loop(line.start, line.end, line.step, body);
    ls.endLine();
}

} // namespace mirror
