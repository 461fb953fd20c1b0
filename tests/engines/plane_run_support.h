#pragma once
// Fixture for the tests of the plane dials' frame, overlays and figures: the
// panel and the values a Run leaves, and the display list read back by family.
#include "common/Numbers.h"
#include "support/SunGeometry.h"
#include "support/TestPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace planerun {

using namespace sungeo;

struct Seg {
    double x1, y1, x2, y2; // dial coordinates, y up
    int32_t color;
};

// Distance from (x, y) to the nearest drawn segment (infinite when none is drawn).
inline double distanceToDrawn(const std::vector<Seg>& segs, double x, double y) {
    double best = std::numeric_limits<double>::infinity();
    for (const Seg& s : segs) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
        const double t = len2 == 0 ? 0 : std::clamp(((x - s.x1) * dx + (y - s.y1) * dy) / len2, 0.0, 1.0);
        best = std::min(best, std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy));
    }
    return best;
}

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

} // namespace planerun
