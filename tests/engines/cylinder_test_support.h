#pragma once
// Helpers for the cylindrical dial tests: the panel set-up, Run's values, and
// an independent model of the dial by ray and circle with its inversion.
#include "support/TestPanel.h"

#include "common/Colors.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/cylinder_ray_model.h"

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
    DrawCylindricalDial();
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

} // namespace cyl
