#pragma once
#include "common/Failure.h"
// Helpers for the stereographic diagram tests: a program with the diagram's
// Run values, an independent model of the projection by 3D vectors, circle
// fitting, and the display list sorted by kind and colour.
#include "support/SunGeometry.h"
#include "support/TestPanel.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "engines/stereo/Stereo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace st {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180; }
inline double deg(double r) { return r * 180 / kPi; }

using V3 = sungeo::Vec; // components along south, west, up
inline double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline V3 scale(const V3& a, double k) { return {a[0] * k, a[1] * k, a[2] * k}; }
inline V3 add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V3 unit(const V3& a) { return scale(a, 1 / std::sqrt(dot(a, a))); }

struct Pt {
    double x, y;
};

// The sky at latitude lat (degrees): the pole p, the equator's meridian
// point q, the west point w and the zenith.
struct Sky {
    double lat, R;
    V3 p, q, w{0, 1, 0}, up{0, 0, 1};
    Sky(double latDeg, double radius) : lat(latDeg), R(radius) {
        const double f = rad(latDeg);
        p = {-std::cos(f), 0, std::sin(f)};
        q = {std::sin(f), 0, std::cos(f)};
    }
    // Diagram point of a direction: x toward the west, y toward noon.
    Pt project(const V3& v) const {
        const V3 u = unit(v);
        const double k = R / (1 + dot(u, p));
        return {k * dot(u, w), k * dot(u, q)};
    }
    // Direction of a diagram point (the inverse projection).
    V3 unproject(Pt d) const {
        const double a = d.x / R, b = d.y / R, n = a * a + b * b;
        const double cosp = (1 - n) / (1 + n);
        const double k = 2 / (1 + n);
        return add(add(scale(w, k * a), scale(q, k * b)), scale(p, cosp));
    }
    // Sun of declination and hour angle (degrees, hour angle west positive).
    V3 sun(double declDeg, double hourDeg) const { return sungeo::sunVector(lat, hourDeg, declDeg); }
    double altitude(const V3& v) const { return std::asin(dot(unit(v), up)); }
};

// Outward normal of a plane of declination d (west positive) and zenithal
// reclination i (degrees).
inline V3 planeNormal(double dDeg, double iDeg) { return sungeo::Plane(dDeg, iDeg).n; }
// Directions of the horizon's north and south points.
inline const V3 kNorth{-1, 0, 0}, kSouth{1, 0, 0};

struct Circle {
    double x, y, r;
};
// Circle through three points.
inline Circle fit(Pt a, Pt b, Pt c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    const double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    return {ux, uy, std::hypot(a.x - ux, a.y - uy)};
}
// Image of the great circle square to n (three of its points).
inline Circle greatCircleImage(const Sky& s, const V3& n) {
    V3 e1 = unit(cross(n, V3{0.3, 0.2, 0.9})), e2 = unit(cross(n, e1));
    auto at = [&](double t) { return s.project(add(scale(e1, std::cos(t)), scale(e2, std::sin(t)))); };
    return fit(at(0.3), at(2.1), at(4.0));
}
// Image of the horizon.
inline Circle horizonImage(const Sky& s) { return greatCircleImage(s, s.up); }
// Image of the parallel of declination delta.
inline Circle parallelImage(const Sky& s, double delta) {
    return fit(s.project(s.sun(delta, 10)), s.project(s.sun(delta, 100)), s.project(s.sun(delta, 230)));
}
// Hour angle (radians) of rise (negative) or set of a parallel, by bisection
// on the altitude.
inline double setHourAngle(const Sky& s, double delta) {
    double lo = 0, hi = 180;
    if (s.altitude(s.sun(delta, lo)) < 0) return NAN;
    if (s.altitude(s.sun(delta, hi)) > 0) return NAN;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (s.altitude(s.sun(delta, mid)) > 0 ? lo : hi) = mid;
    }
    return rad(lo);
}

// Every point of a within tol of some point of b.
inline bool covered(const std::vector<Pt>& a, const std::vector<Pt>& b, double tol) {
    for (Pt p : a) {
        double best = 1e300;
        for (Pt q : b) best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
        if (best > tol) return false;
    }
    return true;
}

// The output of the DXF checker (stereo_dxf_check.py) on a file.
inline std::string runDxfChecker(const std::string& file, const std::string& args) {
    const std::string cmd = std::string("/usr/bin/python3 ") + TOLV_SOURCE_DIR + "/tests/engines/stereo_dxf_check.py '" +
                            file + "' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "cannot start python";
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    return out;
}

// The diagram's Run: the Run values, then the engine.
struct Diagram : TestProgram {
    Diagram() {
        for (const char* b : {"ckRomani", "ckFunction"}) chk(b).setValue(0);
    }
    void set(std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (auto& [n, v] : boxes) txt(n).setText(v);
    }
    void run() {
        DialState& d = dial();
        const double lat = Val(txt("txtLAT").Text()), lon = Val(txt("txtLON").Text());
        d.gHemisphere = lat >= 0 ? 1 : -1;
        d.gDeclSignFactor = 1;
        d.gEastSign = lon < 0 ? 1 : -1;
        d.gDeclDeg = Val(txt("txtDecl").Text());
        d.gDeclRad = d.gPi * d.gDeclDeg / 180;
        d.gDeclSign = d.gDeclDeg < 0 ? -1 : 1;
        d.gReclination = Val(txt("txtReclinZ").Text());
        d.gInclCompl = 90 - d.gHemisphere * d.gReclination;
        // A refusal shows its message and ends the Run (the event boundary's catch).
        try {
            StereographicDiagram();
        } catch (const InputRefused&) {
        }
    }
    // Diagram coordinates of what was drawn (the plot holds y negated).
    struct Arc {
        double x, y, r, start, end;
        int32_t colour, fill;
        double aspect;
    };
    std::vector<Arc> circles(int32_t colour) const {
        std::vector<Arc> out;
        for (const ShapeRecord& s : zire->ShapeRecords())
            if (s.Kind == 'C' && s.Color == colour)
                out.push_back({s.X1, -s.Y1, s.X2, s.Extra1.number, s.Extra2.number, s.Color, s.FillColor, s.Y2});
        return out;
    }
    std::vector<Pt> points(int32_t colour) const {
        std::vector<Pt> out;
        for (const PointRecord& p : zire->PointRecords())
            if (p.Color == colour) out.push_back({p.X1, -p.Y1});
        return out;
    }
    struct Seg {
        Pt a, b;
    };
    std::vector<Seg> lines(int32_t colour) const {
        std::vector<Seg> out;
        for (const LineRecord& l : zire->LineRecords())
            if (l.Color == colour) out.push_back({{l.X1, -l.Y1}, {l.X2, -l.Y2}});
        return out;
    }
    // Every primitive in drawing order, in diagram coordinates.
    struct Prim {
        char kind;
        int32_t colour;
        Pt a, b; // line ends; centre or point in a
        double r = 0, start = 0, end = 0;
    };
    std::vector<Prim> sequence() const {
        std::vector<Prim> out;
        size_t li = 0, si = 0, pi = 0;
        for (char k : zire->DrawKinds()) {
            if (k == 'L') {
                const LineRecord& l = zire->LineRecords()[li++];
                out.push_back({k, l.Color, {l.X1, -l.Y1}, {l.X2, -l.Y2}});
            } else if (k == 'P') {
                const PointRecord& p = zire->PointRecords()[pi++];
                out.push_back({k, p.Color, {p.X1, -p.Y1}, {p.X1, -p.Y1}});
            } else {
                const ShapeRecord& s = zire->ShapeRecords()[si++];
                out.push_back({k, s.Color, {s.X1, -s.Y1}, {s.X1, -s.Y1}, s.X2, s.Extra1.number, s.Extra2.number});
            }
        }
        return out;
    }
    // Lines longer than a glyph stroke.
    std::vector<Seg> longLines(int32_t colour, double longer = 0.5) const {
        std::vector<Seg> out;
        for (const Seg& l : lines(colour))
            if (std::hypot(l.a.x - l.b.x, l.a.y - l.b.y) > longer) out.push_back(l);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const TextRecord& t : zire->TextRecords()) {
            std::string s = t.Text;
            while (!s.empty() && s.back() == ' ') s.pop_back();
            out.push_back(s);
        }
        return out;
    }
};

} // namespace st
