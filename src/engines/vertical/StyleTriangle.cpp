// The style triangle of the vertical dial laid flat on the wall: the foot F,
// the centre C where the polar style meets the wall, and the gnomon's tip P
// turned down about the substyle.
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Failure.h"
#include "engines/common/StyleTriangle.h"
#include "engines/vertical/Vertical.h"

#include <cmath>

void DrawStyleTriangle() {
    abandonOnFailure([] {
        // This is the vertical dial's own figure: the wall is vertical whatever
        // reclination an earlier flat or mirror Run left behind.
        // The equator counts as northern.
        const double lat = dial().gLatRad;
        engine::DrawPlaneStyleTriangle(0, lat == 0 ? 1 : Sgn(lat), Palette16(13), 1, "ortostilo");
    });
}
