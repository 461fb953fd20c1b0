#pragma once
// The engine pieces the reflection dial shares with the plane dials.
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/Vertical.h"
#include "engines/vertical/VerticalInternal.h"

namespace mirror {
using overlay::DialFrame;
using overlay::let;
using vertical::loop;
using vertical::panelCheck;
using vertical::panelValue;
using vertical::sweep;
using vertical::checkPasses;
} // namespace mirror
