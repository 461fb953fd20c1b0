#pragma once
// The five dial engines and the frame, linked into the program as it links them.
#include "app/AppLinks.h"
#include "engines/common/Frame.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/inclined/Inclined.h"
#include "engines/mirror/Mirror.h"
#include "engines/stereo/Stereo.h"
#include "engines/vertical/Vertical.h"

inline void linkRealEngines() {
    AppLinks& l = links();
    l.DrawVerticalDial = ::DrawVerticalDial;
    l.DrawInclinedDial = ::DrawInclinedDial;
    l.StereographicDiagram = ::StereographicDiagram;
    l.DrawMirrorDial = ::DrawMirrorDial;
    l.DrawCylindricalDial = ::DrawCylindricalDial;
    l.DrawFrame = ::DrawFrame;
}
