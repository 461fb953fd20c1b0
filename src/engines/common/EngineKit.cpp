/*
 * Holds the helpers the dial engines share: thin readers of panel boxes, checks and options; a
 * drawing frame read from four boxes with a segment clipper for it; and guards that refuse a loop
 * too long, noting the limiting value before failing. readPlaceInputs fills the shared dial state
 * from the place boxes. It sets gPi and gLonAbs before longitudeCorrection reads them, and
 * standardTimeShiftDeg then reads the gLonCorrection it stored.
 */
#include "engines/common/EngineKit.h"

#include "common/Angles.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"
#include "persist/Dictionary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

double panelValue(const char* box) {
    return inputs::boxValue(box);
}

int panelCheck(const char* box) {
    return inputs::checkValue(box);
}

bool panelOption(const char* name) {
    return inputs::optionValue(name);
}

double azimuthOfFailedQuotient(double sinH) {
    return azimuthWithoutQuotient(sinH);
}

bool dialTypeChosen(const char* item) {
    // When the form has no such item, only "mnuVertSph" counts as chosen.
    if (!mainForm().has(item)) return std::string_view(item) == "mnuVertSph";
    return inputs::menuChecked(item);
}

DialFrame DialFrame::read() {
    DialFrame f;
    let(f.x1, [] { return panelValue("x1txt"); });
    let(f.x2, [] { return panelValue("x2txt"); });
    let(f.y1, [] { return panelValue("y1txt"); });
    let(f.y2, [] { return panelValue("y2txt"); });
    return f;
}

DialFrame DialFrame::unbounded() {
    const double inf = std::numeric_limits<double>::infinity();
    // Braced in the order x1, x2, y1, y2: y1 is the top edge and y2 the bottom, as onFrame tests.
    return {-inf, inf, inf, -inf};
}

bool clipToFrame(const DialFrame& f, double& ax, double& ay, double& bx, double& by) {
    // An end computed onto an edge may lie a rounding error beyond it.
    const double tol =
        1e-9 * (1 + std::max({std::fabs(f.x1), std::fabs(f.x2), std::fabs(f.y1), std::fabs(f.y2)}));
    auto onFrame = [&](double x, double y) {
        return f.x1 - tol <= x && x <= f.x2 + tol && f.y2 - tol <= y && y <= f.y1 + tol;
    };
    const bool aOn = onFrame(ax, ay), bOn = onFrame(bx, by);
    // Both ends within tolerance of the frame: kept as they are.
    if (aOn && bOn) return true;
    const double dx = bx - ax, dy = by - ay;
    // Clips by parameter t along a to b. Frame x 0..10, y 0..10 with a (-5,5) and b (5,5): the
    // left edge gives t0 0.5 and a moves to (0,5).
    double t0 = 0, t1 = 1;
    // The segment stays where q + t d >= 0, one edge at a time.
    auto keep = [&](double d, double q) {
        // A segment parallel to an edge survives only if it lies inside that edge.
        if (d == 0) return q >= -tol;
        const double t = -q / d;
        if (d > 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return true;
    };
    if (!keep(dx, ax - f.x1) || !keep(-dx, f.x2 - ax) || !keep(dy, ay - f.y2) || !keep(-dy, f.y1 - ay))
        return false;
    // An end already on the frame stays put, so the tolerance never moves it.
    if (aOn) t0 = 0;
    if (bOn) t1 = 1;
    if (!(t0 < t1)) return false;
    const double cx = ax + t0 * dx, cy = ay + t0 * dy, ex = ax + t1 * dx, ey = ay + t1 * dy;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(ex) || !std::isfinite(ey)) return false;
    if (t0 > 0) ax = cx, ay = cy;
    if (t1 < 1) bx = ex, by = ey;
    return true;
}

void checkHourLines(double start, double end, double hourStepDeg) {
    if (!std::isfinite(hourStepDeg) || hourStepDeg == 0) return;
    if ((end - start) / hourStepDeg <= kMaxHourLines) return;
    // The step is 15 / fraction degrees.
    const double largest = std::floor(kMaxHourLines * 15 / (end - start));
    noteRefusal(Trim(Traduci("Hour fraction")) + ": " +
                Traduci("no hour lines drawn; the largest value that draws them is") + " " + NumToText(largest) + ".");
    fail(FailKind::LoopCap, "too many hour lines");
}

void checkDefinitionPasses(double start, double end, double step) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || step == 0) return;
    const double passes = (end - start) / step;
    if (passes <= double(kLoopCap)) return;
    // The step is proportional to the box's value: the smallest value that
    // keeps within the cap, rounded up to three significant figures.
    const double typed = panelValue("txt_Definition");
    double smallest = typed * passes / double(kLoopCap);
    if (std::isfinite(smallest) && smallest > 0) {
        const double scale = std::pow(10.0, std::floor(std::log10(smallest)) - 2);
        const double exact = smallest;
        // Typed 1 with 2.5 times the cap gives 2.5 and a scale of 0.01; 2.5 only meets the cap, so
        // 2.51 is shown.
        smallest = std::ceil(smallest / scale * (1 - 1e-12)) * scale;
        // The figure shown must itself draw.
        if (smallest < exact * (1 + 1e-12)) smallest += scale;
        smallest = Round(smallest, 12);
    }
    noteRefusal(Trim(Traduci("Definition")) + ": " +
                Traduci("a line family was not drawn; the smallest value that draws it is") + " " +
                NumToText(smallest) + ".");
    fail(FailKind::LoopCap, "loop runs too long");
}

double longitudeCorrection() {
    const DialState& d = dial();
    // In radians: an east sign of 1, a longitude of 12 and zone 1 give -27 degrees.
    return ((-d.gEastSign * d.gLonAbs) - 15 * panelValue("TxtFuso")) * d.gPi / 180;
}

void readPlaceInputs() {
    DialState& d = dial();
    // Set here first, since latitudeRad and longitudeCorrection below use it.
    d.gPi = 3.141592654;
    d.gLatD = panelValue("txtLAT");
    d.gLat = d.gLatD;
    d.gLatRad = d.latitudeRad(&DialState::gLat);
    d.gLonDeg = panelValue("txtLON");
    d.gLonAbs = std::fabs(d.gLonDeg);
    d.gLonCorrection = longitudeCorrection();
}

double standardTimeShiftDeg() {
    DialState& d = dial();
    // Only a check value of 1 counts; the shift is the longitude correction in degrees, else 0.
    d.gStandardTime = panelCheck("ck_Etna") == 1 ? 1 : 0;
    return d.gStandardTime * (d.gLonCorrection * 180 / d.gPi);
}

} // namespace engine
