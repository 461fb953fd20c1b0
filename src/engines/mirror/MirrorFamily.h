#pragma once
// The sweep every line family of the reflection dial shares.
#include "engines/mirror/MirrorGeometry.h"

#include "plot/Plot.h"

#include <type_traits>

namespace mirror {

// One line of a family: the loop variable runs from start to end by step (a
// counted loop; when var is given the variable also lives there, as the
// declination does in the dial state), the spot is computed at each value, and
// from the second value on a newer spot strictly inside the frame is joined to
// the previous spot, wherever that lies. The previous spot carries over from
// line to line; the first-step rule keeps lines apart.
struct FamilyLine {
    double start, end, step;
    int32_t colour;
    const LayerArg& layer;
    double* var = nullptr;
};

// spotAt(v) computes the spot; when it returns a bool, false keeps that step
// from being joined (no spot there, or the first after a gap).
template <class SpotAt> void traceLine(LightSpot& ls, const FamilyLine& line, SpotAt&& spotAt) {
    daZire& z = plot();
    auto body = [&](double& v) __attribute__((always_inline)) {
        bool joinable = true;
        try {
            if constexpr (std::is_same_v<decltype(spotAt(v)), bool>)
                joinable = spotAt(v);
            else
                spotAt(v);
        } catch (const SpotAtInfinity&) {
            // The ray runs along the plane: no spot, nothing drawn.
            return;
        }
        if (joinable && v > line.start && ls.inside())
            skipStep([&] { z.xLine(ls.xg, -ls.yg, ls.xp, -ls.yp, line.colour, 1, true, line.layer); });
        ls.keep();
    };
    if (line.var)
        sweep(*line.var, line.start, line.end, line.step, body);
    else
        loop(line.start, line.end, line.step, body);
}

} // namespace mirror
