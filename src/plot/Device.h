#pragma once
// The drawing devices of the plot control: the screen picture and the printer.
// Coordinates are device twips, origin top left, y down.
//
// `Device` keeps everything a device remembers between calls (print position,
// colours, fill style, line width and style) and applies its rules, so every
// back-end behaves alike; a `DeviceBackend` only paints what it is told.
#include "common/Colors.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class FillStyle : int16_t { Solid = 0, Transparent = 1 };
enum class LineStyle : int16_t { Solid = 0, Dotted = 2 };

// A circle, ellipse or arc resolved to what has to be painted.
struct ArcSpec {
    double cx, cy; // centre, twips
    double rx, ry; // horizontal and vertical radius, twips, never negative
    bool full;     // a whole circle or ellipse; start and end are then unused
    // Arc from start to end, radians counter-clockwise as seen on the device
    // (angle a is the point cx + rx cos a, cy - ry sin a), both in [0, 2 pi].
    double start, end;
    bool radiusAtStart, radiusAtEnd;
    bool filled; // only closed figures are filled
    int32_t color, fillColor;
    int width;
    LineStyle style;
};

// What a concrete device paints. The plot core never calls it directly.
class DeviceBackend {
  public:
    virtual ~DeviceBackend() = default;
    virtual void line(double x1, double y1, double x2, double y2, int32_t color, int width,
                      LineStyle style) = 0;
    virtual void point(double x, double y, int32_t color) = 0;
    // filled: interior painted in fillColor (a filled box passes its line colour).
    virtual void box(double x1, double y1, double x2, double y2, int32_t color, int width, LineStyle style,
                     bool filled, int32_t fillColor) = 0;
    virtual void arc(const ArcSpec& a) = 0;
    // A text with its top left corner at (x, y) in the given colour.
    virtual void text(double x, double y, std::string_view s, int32_t color) = 0;
    // Height of one text line in twips.
    virtual double textHeight() const { return 195; }
    virtual void clear(int32_t backColor) = 0;
    // Printer only.
    virtual void newPage() {}
    virtual void endDoc() {}
};

// Paints nothing (no window yet, benchmarks).
class NullBackend final : public DeviceBackend {
  public:
    void line(double, double, double, double, int32_t, int, LineStyle) override {}
    void point(double, double, int32_t) override {}
    void box(double, double, double, double, int32_t, int, LineStyle, bool, int32_t) override {}
    void arc(const ArcSpec&) override {}
    void text(double, double, std::string_view, int32_t) override {}
    void clear(int32_t) override {}
    static NullBackend& instance();
};

class Device {
  public:
    // Device coordinates beyond this many twips, the range of a 32-bit
    // coordinate, are an overflow; they never reach a back-end.
    static constexpr double MaxCoordinate = 2147483647.0;

    explicit Device(DeviceBackend* backend = nullptr) { setBackend(backend); }
    void setBackend(DeviceBackend* backend) { backend_ = backend ? backend : &NullBackend::instance(); }
    DeviceBackend& backend() const { return *backend_; }

    // Print position: where the next text goes. Drawing moves it too.
    double CurrentX = 0, CurrentY = 0;
    int32_t ForeColor = 0;
    int32_t BackColor = 0xFFFFFF;
    int32_t FillColor = 0;
    FillStyle fillStyle = FillStyle::Transparent;
    LineStyle DrawStyle = LineStyle::Solid;
    // Set for the screen: on a white background every line, point, outline and
    // text is drawn in its readable form (ReadableOnWhite), whatever colour
    // the routine gave; the display list and the files keep the colour given.
    bool readableOnWhite = false;

    int DrawWidth() const { return drawWidth_; }
    // A width below 1 is refused (StepFailure); the old width stays.
    void setDrawWidth(int w);

    // Each fails (StepFailure) on a coordinate beyond the device's range and
    // then paints nothing and leaves the print position.
    void line(double x1, double y1, double x2, double y2, int32_t color);
    void pset(double x, double y, int32_t color);
    // An outline in the current fill style, or filled with the line colour.
    void box(double x1, double y1, double x2, double y2, int32_t color, bool filledWithColor);
    // Circle conventions: angles in radians counter-clockwise; a negative
    // angle means its absolute value plus a radius to that end; aspect =
    // vertical / horizontal radius, the radius given being the larger one; a
    // negative aspect draws a plain circle; a negative radius draws the
    // points on the far side of the centre.
    void circle(double cx, double cy, double radius, int32_t color, double aspect = 1);
    void arc(double cx, double cy, double radius, int32_t color, double start, double end, double aspect = 1);
    // Prints at the print position in ForeColor, then moves to the next line.
    void print(std::string_view s);
    // Clears to BackColor; the print position returns to the top left corner.
    void cls();
    void newPage();
    void endDoc();

  private:
    // The colour painted for `color`. The exchange for a white background is
    // worked out once per colour change: a routine draws many segments in one colour.
    int32_t ink(int32_t color) const {
        if (!readableOnWhite || BackColor != kWhite) return color;
        if (!inkKnown_ || color != inkOf_) exchangeInk(color);
        return ink_;
    }
    void exchangeInk(int32_t color) const;
    mutable bool inkKnown_ = false;
    mutable int32_t inkOf_ = 0, ink_ = 0;
    void ellipse(double cx, double cy, double radius, int32_t color, double aspect, bool full, double start,
                 double end);
    DeviceBackend* backend_ = nullptr;
    int drawWidth_ = 1;
};
