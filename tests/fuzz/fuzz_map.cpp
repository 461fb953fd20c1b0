// The world map file: "Load.." reads it as one user action (its work budget)
// into the map and the country list of the real main window. Whatever the
// bytes, what is kept stays within its caps and every point is finite.
#include "FuzzProgram.h"

#include "forms/Host.h"
#include "geo/Geo.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzProgram* program = new FuzzProgram;
    program->quiet();
    program->place(geo::kMapFile, data, size);
    runEvent(LoadWorldMap);
    const geo::WorldMap& map = geo::gMapPoints();
    if (map.points.size() != size_t(dial().gMapPointCount) || map.points.size() > size_t(geo::kMaxMapPoints) ||
        map.countries.size() > size_t(geo::kMaxCountries) || map.runs.size() > map.points.size() ||
        lastEventWork() > kEventWorkBudget)
        std::abort();
    for (const geo::MapPoint& p : map.points)
        if (!std::isfinite(p.H) || !std::isfinite(p.D) || p.run >= map.runs.size()) std::abort();
    return 0;
}
