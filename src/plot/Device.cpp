/*
 * Drawing calls on a Device check their coordinates, map colours through ink and pass the result
 * to the backend. They then move the pen position CurrentX/CurrentY, which print later uses as the
 * text origin. A coordinate that is NaN or beyond MaxCoordinate fails with an overflow before the
 * backend sees anything. NullBackend is a single shared instance.
 */
#include "plot/Device.h"

#include "common/Colors.h"
#include "common/Failure.h"

#include <cmath>

NullBackend& NullBackend::instance() {
    static NullBackend backend;
    return backend;
}

namespace {
double dev(double v) {
    // The test is a negated comparison, so NaN fails as well.
    if (!(std::fabs(v) <= Device::MaxCoordinate)) fail(FailKind::Overflow, "device coordinate overflow");
    return v;
}

// An angle folded into [0, 2 pi]; 2 pi itself is kept so 0..2pi stays a whole turn.
double foldAngle(double a) {
    constexpr double twoPi = 6.283185307179586;
    // For example, 7 becomes about 0.717 and -1 becomes about 5.283, while 0 and 2 pi pass
    // unchanged.
    if (a >= 0 && a <= twoPi) return a;
    double r = std::fmod(a, twoPi);
    return r < 0 ? r + twoPi : r;
}
} // namespace

void Device::setDrawWidth(int w) {
    if (w < 1) fail(FailKind::InvalidCall, "invalid line width");
    drawWidth_ = w;
}

void Device::exchangeInk(int32_t color) const {
    ink_ = ReadableOnWhite(color);
    inkOf_ = color;
    inkKnown_ = true;
}

void Device::line(double x1, double y1, double x2, double y2, int32_t color) {
    backend_->line(dev(x1), dev(y1), dev(x2), dev(y2), ink(color), drawWidth_, DrawStyle);
    CurrentX = x2;
    CurrentY = y2;
}

void Device::pset(double x, double y, int32_t color) {
    backend_->point(dev(x), dev(y), ink(color));
    CurrentX = x;
    CurrentY = y;
}

void Device::box(double x1, double y1, double x2, double y2, int32_t color, bool filledWithColor) {
    // A box drawn with filledWithColor is filled in its own ink; otherwise a solid fill style
    // fills it with FillColor.
    const bool filled = filledWithColor || fillStyle == FillStyle::Solid;
    backend_->box(dev(x1), dev(y1), dev(x2), dev(y2), ink(color), drawWidth_, DrawStyle, filled,
                  filledWithColor ? ink(color) : FillColor);
    CurrentX = x2;
    CurrentY = y2;
}

void Device::circle(double cx, double cy, double radius, int32_t color, double aspect) {
    ellipse(cx, cy, radius, color, aspect, true, 0, 0);
}

void Device::arc(double cx, double cy, double radius, int32_t color, double start, double end,
                 double aspect) {
    ellipse(cx, cy, radius, color, aspect, false, start, end);
}

void Device::ellipse(double cx, double cy, double radius, int32_t color, double aspect, bool full,
                     double start, double end) {
    fin(radius);
    fin(aspect);
    fin(start);
    fin(end);
    ArcSpec a{};
    a.cx = dev(cx);
    a.cy = dev(cy);
    const double r = std::fabs(radius);
    // An aspect below 1 shortens the vertical radius and one above 1 the horizontal: radius 10
    // with aspect 0.5 gives rx 10 and ry 5, while aspect 2 gives rx 5 and ry 10.
    if (aspect < 0) aspect = 1; // several callers pass -1 meaning "round"
    if (aspect < 1) {
        a.rx = r;
        a.ry = r * aspect;
    } else {
        a.ry = r;
        a.rx = r / aspect;
    }
    dev(a.rx);
    dev(a.ry);
    a.full = full;
    if (!full) {
        // A negative start or end angle asks for a radius line to that end; its magnitude is the
        // angle.
        a.radiusAtStart = start < 0;
        a.radiusAtEnd = end < 0;
        double s = std::fabs(start), e = std::fabs(end);
        if (radius < 0) { // the points on the other side of the centre
            s += 3.141592653589793;
            e += 3.141592653589793;
        }
        a.start = foldAngle(s);
        a.end = foldAngle(e);
    }
    // An open arc is filled only as a pie, when both of its ends carry radius lines.
    a.filled = fillStyle == FillStyle::Solid && (full || (a.radiusAtStart && a.radiusAtEnd));
    a.color = ink(color);
    a.fillColor = FillColor;
    a.width = drawWidth_;
    a.style = DrawStyle;
    backend_->arc(a);
    CurrentX = cx;
    CurrentY = cy;
}

void Device::print(std::string_view s) {
    backend_->text(dev(CurrentX), dev(CurrentY), s, ink(ForeColor));
    CurrentX = 0;
    // After text, the pen goes to the start of the next line, one text height down.
    CurrentY += backend_->textHeight();
}

void Device::cls() {
    backend_->clear(BackColor);
    CurrentX = 0;
    CurrentY = 0;
}

void Device::newPage() {
    backend_->newPage();
    CurrentX = 0;
    CurrentY = 0;
}

void Device::endDoc() {
    backend_->endDoc();
    CurrentX = 0;
    CurrentY = 0;
}
