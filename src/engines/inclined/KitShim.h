/*
 * Adapts the vertical engine's overlay pieces for the inclined engine. It supplies panel readers
 * that turn a text box into a number and a check box into an int. It re-wraps the overlay frame
 * with a contains test, and provides a Joiner that decides whether a new point continues the line
 * from the last stored one.
 */
#pragma once
// TEMPORARY until the shared engine pieces land.
#include "engines/vertical/OverlayCommon.h"
#include "engines/vertical/VerticalInternal.h"
using vertical::loop;
using vertical::sweep;
namespace engine {
inline double panelValue(const char* b) { return Val(mainForm().txt(b).Text()); }
inline int panelCheck(const char* b) { return mainForm().chk(b).Value(); }
using overlay::dist;
using overlay::let;
struct DialFrame : overlay::DialFrame {
    static DialFrame read() { DialFrame f; static_cast<overlay::DialFrame&>(f) = overlay::DialFrame::read(); return f; }
    bool contains(double x, double y) const { return inside(x, y); }
};
struct Joiner {
    DialFrame frame;
    double threshold;
    double xp = 0, yp = 0;
    Joiner(const DialFrame& f, double t) : frame(f), threshold(t) {}
    bool joins(double x, double y) const {
        if (!frame.contains(x, y)) return false;
        const double dx = x - xp, dy = y - yp;
        // A point joins only when it lies inside the frame and strictly nearer than threshold to
        // the stored point; moveTo then records it.
        return std::sqrt(dx * dx + dy * dy) < threshold;
    }
    void moveTo(double x, double y) { xp = x, yp = y; }
};
inline void checkHourLines(double, double, double) {}
inline double standardTimeShiftDeg() {
    DialState& d = dial();
    // This also sets gStandardTime, so the shift is zero when the box is unchecked.
    d.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    return d.gStandardTime * (d.gLonCorrection * 180 / d.gPi);
}
using overlay::PlaneShadowPoint;
}
