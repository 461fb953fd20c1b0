#pragma once
// The drawing device the plot control draws on: the screen picture, a bitmap
// or the printer. Coordinates are device twips, origin top left, y down.
#include <cstdint>
#include <string>

class Device {
  public:
    virtual ~Device() = default;
    virtual void line(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void point(double x, double y, int32_t color) = 0;
    virtual void box(double x1, double y1, double x2, double y2, int32_t color, bool filled) = 0;
    // Circle, ellipse or arc; angles in radians counter-clockwise; fill as the device's fill state says.
    virtual void circle(double cx, double cy, double radius, int32_t color, double start, double end,
                        double aspect, bool arc) = 0;
    virtual void text(const std::string& s) = 0; // at the print position, then a new line
    virtual void clear() = 0;
};
