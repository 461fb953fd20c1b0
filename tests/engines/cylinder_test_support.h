#pragma once
#include "common/Failure.h"
// Helpers for the cylindrical dial tests: the panel set-up, Run's values, and
// an independent model of the dial by ray and circle with its inversion.
#include "support/TestPanel.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder_ray_model.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace cyl {

inline std::string num(double v) { return NumToText(v); }

// Every family box cleared, the frame wide open.
inline void clearFamilies(TestProgram& t) {
    for (const char* b : {"chkOreAstronomiche", "ckRomani", "ckArabi", "Ck_DayLightCurves", "ck_Italiche",
                          "ck_babiloniche", "ckTemp", "ck_Equinoziale", "ck_Orizzonte", "ck_Lemniscate",
                          "ck_Sustilare", "ck_Triangolo", "Ck_Section", "ck_Etna", "ckFrame"})
        t.chk(b).setValue(0);
}
inline void tick(TestProgram& t, std::initializer_list<const char*> boxes) {
    for (const char* b : boxes) t.chk(b).setValue(1);
}

struct Cylinder {
    double lat = 45, decl = 0, radius = 0.5, style = 0.1;
    bool convex = false;
};

inline void setCylinder(TestProgram& t, const Cylinder& c) {
    t.txt("txtLAT").setText(num(c.lat));
    t.txt("txtDecl").setText(num(c.decl));
    t.txt("TxtRadius").setText(num(c.radius));
    t.txt("TxtStilo").setText(num(c.style));
    t.txt("txtLON").setText("0");
    t.txt("TxtFuso").setText("0");
    t.txt("TxtHour").setText("1");
    t.txt("x1txt").setText("-5");
    t.txt("x2txt").setText("5");
    t.txt("y1txt").setText("5");
    t.txt("y2txt").setText("-5");
    t.form.opt(c.convex ? "OptConvex" : "Optconcave").setValue(true);
}

using ::setRunValues;

inline void run(TestProgram& t) {
    setRunValues(t);
    // A refusal shows its message and ends the Run (the event boundary's catch).
    try {
        DrawCylindricalDial();
    } catch (const InputRefused&) {
    }
}

inline RayModel model(const Cylinder& c) {
    return {rad(c.lat), rad(c.decl), c.radius, c.style, c.convex};
}

// The generators and the horizon drawn across the whole plot (M, the noon
// generator, the horizon): construction, not a family of lines.
inline bool spansThePlot(const daZire& z, const LineRecord& r) {
    return (r.X1 == r.X2 && std::max(std::fabs(r.Y1), std::fabs(r.Y2)) >= z.ShiftY()) ||
           (r.Y1 == r.Y2 && std::max(std::fabs(r.X1), std::fabs(r.X2)) >= z.ShiftX());
}

// Lines of one layer (and colour), the lines across the plot left out.
inline std::vector<LineRecord> lines(const daZire& z, const std::string& layer, std::optional<int32_t> colour = {}) {
    std::vector<LineRecord> out;
    for (const LineRecord& r : z.LineRecords())
        if (z.layerName(r.layer) == layer && (!colour || r.Color == *colour) && !spansThePlot(z, r)) out.push_back(r);
    return out;
}

// Centres of the numerals drawn with strokes far smaller than their spacing:
// the middle of each cluster of strokes.
inline std::vector<DialPt> numeralCentres(const daZire& z) {
    struct Box {
        double x0, x1, y0, y1;
    };
    std::vector<Box> boxes;
    for (const LineRecord& r : z.LineRecords()) {
        if (z.layerName(r.layer) != "Line" || spansThePlot(z, r)) continue;
        const double x0 = std::min(r.X1, r.X2), x1 = std::max(r.X1, r.X2);
        const double y0 = std::min(-r.Y1, -r.Y2), y1 = std::max(-r.Y1, -r.Y2);
        bool merged = false;
        for (Box& b : boxes)
            if (x0 < b.x1 + 1e-4 && b.x0 - 1e-4 < x1 && y0 < b.y1 + 1e-4 && b.y0 - 1e-4 < y1) {
                b = {std::min(b.x0, x0), std::max(b.x1, x1), std::min(b.y0, y0), std::max(b.y1, y1)};
                merged = true;
                break;
            }
        if (!merged) boxes.push_back({x0, x1, y0, y1});
    }
    std::vector<DialPt> out;
    for (const Box& b : boxes) out.push_back({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
    std::sort(out.begin(), out.end(), [](DialPt a, DialPt b) { return a.x < b.x; });
    return out;
}

} // namespace cyl
