#pragma once
// Fixture and independent geometry for the tests of the vertical dial's
// frame, overlays and figures. The geometry here is plain vector algebra with
// the exact pi, written apart from the engine's closed formulas.
#include "common/Numbers.h"
#include "support/TestPanel.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace v2 {

constexpr double kPi = std::numbers::pi;
inline double rad(double deg) {
    return deg * kPi / 180;
}
inline double deg(double r) {
    return r * 180 / kPi;
}

using Vec = std::array<double, 3>; // components along south, west, up
inline double dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec add(const Vec& a, const Vec& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}
inline Vec mul(double k, const Vec& a) {
    return {k * a[0], k * a[1], k * a[2]};
}
inline double norm(const Vec& a) {
    return std::sqrt(dot(a, a));
}

// A plane of declination D (from the south, west positive) and zenithal
// reclination i: x to the right seen from the front, y up the plane, n out of it.
struct Plane {
    Vec x, y, n;
    Plane(double declDeg, double reclDeg) {
        const double D = rad(declDeg), i = rad(reclDeg);
        const Vec facing{std::cos(D), std::sin(D), 0};
        x = {std::sin(D), -std::cos(D), 0};
        y = add(mul(-std::sin(i), facing), Vec{0, 0, std::cos(i)});
        n = add(mul(std::cos(i), facing), Vec{0, 0, std::sin(i)});
    }
    // Unit vector from the shadow point (px, py) through the tip of a gnomon of length L.
    Vec towardsSun(double px, double py, double L) const {
        Vec s = add(add(mul(-px, x), mul(-py, y)), mul(L, n));
        return mul(1 / norm(s), s);
    }
    // Shadow of the tip for the sun direction s (projected whichever side the sun is).
    std::array<double, 2> shadow(const Vec& s, double L) const {
        const double t = L / dot(s, n);
        return {-t * dot(s, x), -t * dot(s, y)};
    }
};

inline Vec sunVector(double latDeg, double hourDeg, double declDeg) {
    const double p = rad(latDeg), H = rad(hourDeg), d = rad(declDeg);
    return {-std::cos(p) * std::sin(d) + std::sin(p) * std::cos(d) * std::cos(H), std::cos(d) * std::sin(H),
            std::sin(p) * std::sin(d) + std::cos(p) * std::cos(d) * std::cos(H)};
}

struct SunPlace {
    double altitude, azimuth, hourAngle, declination; // degrees; azimuth from the south, west positive
};
inline SunPlace sunPlace(const Vec& s, double latDeg) {
    const double p = rad(latDeg);
    return {deg(std::asin(s[2])), deg(std::atan2(s[1], s[0])),
            deg(std::atan2(s[1], std::cos(p) * s[2] + std::sin(p) * s[0])),
            deg(std::asin(std::sin(p) * s[2] - std::cos(p) * s[0]))};
}

// Distance of an angle in degrees from the nearest multiple of step.
inline double offGrid(double a, double step) {
    double r = std::fmod(a, step);
    if (r < 0) r += step;
    return std::min(r, step - r);
}

// Great-circle initial bearing from north, clockwise, in degrees (longitudes east positive).
inline double bearing(double lat1, double lonEast1, double lat2, double lonEast2) {
    const double p1 = rad(lat1), p2 = rad(lat2), dl = rad(lonEast2 - lonEast1);
    double b = deg(std::atan2(std::sin(dl) * std::cos(p2),
                              std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)));
    return b < 0 ? b + 360 : b;
}

struct Seg {
    double x1, y1, x2, y2; // dial coordinates, y up
    int32_t color;
};

struct VerticalRun : TestProgram {
    VerticalRun() {
        for (const char* n : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
            if (!form.has(n)) form.add<MenuItem>(n);
        form.mnu("mnuVertSph").Checked = true;
        frame(-5, 5, 5, -5);
    }
    void set(const char* box, double v) { txt(box).setText(NumToText(v)); }
    void frame(double x1, double x2, double y1, double y2) {
        set("x1txt", x1), set("x2txt", x2), set("y1txt", y1), set("y2txt", y2);
    }
    // The panel and the values the vertical dial's Run and input step leave.
    void place(double lat, double decl, double L) {
        set("txtLAT", lat), set("txtDecl", decl), set("TxtStilo", L);
        DialState& d = dial();
        d.gHemisphere = 1;
        d.gLat = d.gLatD = lat;
        d.gLatRad = lat * d.gPi / 180;
        d.gDeclDeg = d.gDecl = decl;
        d.gDeclRad = decl * d.gPi / 180;
        d.gDeclSign = decl < 0 ? -1 : 1;
        d.gStyle = d.gStyleLen = L;
        d.gHourStep = 15 / Val(txt("TxtHour").Text());
        d.gReclination = 0;
    }
    // The flat dial type with a plane of the given reclination, as its input step leaves it.
    void flat(double reclination) {
        form.mnu("mnuVertSph").Checked = false;
        form.mnu("mnuUni").Checked = true;
        DialState& d = dial();
        d.gReclination = reclination;
        d.gReclinationRad = d.gPi * reclination / 180;
        if (std::abs(reclination) == 90) {
            d.gDeclRad = 0;
            txt("txtDecl").setText("0");
            d.gHorizonY = Val(txt("y1txt").Text());
        } else {
            d.gHorizonY = d.gStyle * std::tan(d.gReclinationRad);
        }
    }
    std::vector<Seg> lines(const std::string& layer) const {
        std::vector<Seg> out;
        for (const auto& r : zire->LineRecords())
            if (zire->layerName(r.layer) == layer) out.push_back({r.X1, -r.Y1, r.X2, -r.Y2, r.Color});
        return out;
    }
    size_t count(char kind) const {
        size_t n = 0;
        for (char c : zire->DrawKinds()) n += c == kind;
        return n;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& t : zire->TextRecords()) {
            std::string s = t.Text;
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }
};

} // namespace v2
