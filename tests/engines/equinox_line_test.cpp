// The line of declination 0 typed in "Line of declination" (the equinox) is
// the equinoctial itself. It is drawn whole, as the lines a hair north and
// south of it are, and its numerals likewise; every point of it is the shadow
// of an equinox sun, by independent vector geometry.
#include "geo/WholeProgram.h"
#include "support/SunGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace sungeo;

struct Box {
    const char* name;
    std::string text;
};

// A panel as a user types it: the dial type, its option buttons, the boxes
// typed and the boxes ticked (every other box cleared).
struct Panel {
    const char* label;
    const char* menu;
    std::vector<const char*> options;
    std::vector<Box> boxes;
    std::vector<std::string> ticks;
    double declDeg, reclDeg, L; // the plane the boxes give, for the model
    double lat;
};

std::unique_ptr<WholeProgram> runPanel(const Panel& panel, const std::string& line) {
    auto p = std::make_unique<WholeProgram>();
    p->window.mnu(panel.menu).click();
    for (const char* o : panel.options) p->window.opt(o).click();
    for (const Box& b : panel.boxes) p->window.txt(b.name).setText(b.text);
    p->window.txt("txtLineofdeclination").setText(line);
    for (const auto& c : p->window.controls())
        if (c->kind() == ControlKind::CheckBox) {
            auto& box = static_cast<CheckBox&>(*c);
            auto click = box.Click;
            box.Click = nullptr;
            box.setValue(std::find(panel.ticks.begin(), panel.ticks.end(), box.name()) != panel.ticks.end() ? 1 : 0);
            box.Click = click;
        }
    p->window.cmd("cmdRun").click();
    return p;
}

// The chosen declination line: its segments (dial coordinates, y up).
struct Line {
    size_t segments = 0;
    double length = 0; // metres covered
    std::vector<std::array<double, 2>> ends;
};
Line chosenLine(const daZire& z) {
    Line out;
    for (const LineRecord& r : z.LineRecords()) {
        if (r.Color != RGB(255, 127, 39)) continue;
        ++out.segments;
        out.length += std::hypot(r.X2 - r.X1, r.Y2 - r.Y1);
        out.ends.push_back({r.X1, -r.Y1});
        out.ends.push_back({r.X2, -r.Y2});
    }
    return out;
}

// Panels of the vertical and the flat dial where the equinox's line came out
// in pieces, with only the declination curves ticked.
const std::vector<Panel> kLinePanels{
    {"vertical, latitude 40, D 30",
     "mnuVertSph",
     {},
     {{"txtLAT", "40"}, {"txtDecl", "30"}, {"TxtStilo", "0.2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
      {"x1txt", "-0.5"}, {"x2txt", "0.5"}, {"y1txt", "0.2"}, {"y2txt", "-1"}},
     {"Ck_DayLightCurves"},
     30, 0, 0.2, 40},
    {"vertical, latitude 11.0094, D 200",
     "mnuVertSph",
     {},
     {{"txtLAT", "11.0094"}, {"txtDecl", "200"}, {"TxtStilo", "0.2"}, {"txtLON", "0"}, {"TxtFuso", "0"},
      {"x1txt", "-5"}, {"x2txt", "5"}, {"y1txt", "5"}, {"y2txt", "-5"}},
     {"Ck_DayLightCurves"},
     -160, 0, 0.2, 11.0094},
    {"flat, latitude 54.9026, D 121.515, Z 98.544",
     "mnuUni",
     {"OptZenital"},
     {{"txtLAT", "54.9026"}, {"txtDecl", "121.515"}, {"txtReclinZ", "98.544"}, {"TxtStilo", "0.406"},
      {"txtLON", "-17.9101"}, {"TxtFuso", "-2"}, {"x1txt", "-1.748"}, {"x2txt", "4.143"}, {"y1txt", "2.307"},
      {"y2txt", "-0.708"}},
     {"Ck_DayLightCurves"},
     121.515, 98.544, 0.406, 54.9026},
};

TEST(EquinoxLine, DrawnWholeAsTheLinesBesideIt) {
    for (const Panel& panel : kLinePanels) {
        SCOPED_TRACE(panel.label);
        const Line at = chosenLine(*runPanel(panel, "0")->zire);
        const Line north = chosenLine(*runPanel(panel, "0.0001")->zire);
        const Line south = chosenLine(*runPanel(panel, "-0.0001")->zire);
        ASSERT_GT(north.length, 0.5);
        // It covers what both neighbours cover, to a few steps of its sweep
        // (a step is under a centimetre), and in as many segments: a line in
        // dashes has about as many segments as a whole one, not its length.
        const double apart = std::fabs(north.length - south.length);
        EXPECT_NEAR(at.length, north.length, apart + 0.03);
        EXPECT_NEAR(at.length, south.length, apart + 0.03);
        const double count = std::fabs(double(north.segments) - double(south.segments));
        EXPECT_NEAR(double(at.segments), double(north.segments), count + 4);
        // Each end is the shadow of a sun of declination 0 standing above the
        // horizon in front of the face (the direction from the point through
        // the tip).
        const Plane plane(panel.declDeg, panel.reclDeg);
        for (const auto& e : at.ends) {
            const SunPlace sun = sunPlace(plane.towardsSun(e[0], e[1], panel.L), panel.lat);
            EXPECT_NEAR(sun.declination, 0, 1e-6) << e[0] << ", " << e[1];
            EXPECT_GT(sun.altitude, -1e-6) << e[0] << ", " << e[1];
        }
    }
}

// The numerals stand on the line of the declination typed. At the equinox the
// sun of 6 h and 18 h is on the horizon at every latitude: a hair north of
// the equator it lights the face of the plate at 18 h, a hair south it sinks
// behind it at 6 h, and both days write one 6 where the horizon crosses the
// plate. So does the equinox.
TEST(EquinoxLine, NumeralOfTheSunOnTheHorizon) {
    const double lat = 64.3139, L = 0.309, size = 0.03;
    const Panel panel{"flat, latitude 64.3139, D -90, tilt 217.298 from the horizontal",
                      "mnuUni",
                      {"OptHorizontal"},
                      {{"txtLAT", "64.3139"}, {"txtDecl", "-90"}, {"txtReclinZ", "217.298"}, {"TxtStilo", "0.309"},
                       {"txtLON", "0"}, {"TxtFuso", "0"}, {"txtNumbersize", "0.03"}, {"x1txt", "-3.002"},
                       {"x2txt", "3.304"}, {"y1txt", "1.233"}, {"y2txt", "-2.871"}},
                      {"ck_Orizzonte", "ckRomani"},
                      -90, 90 - 217.298, L, lat};
    const auto six = Plane(panel.declDeg, panel.reclDeg).shadow(sunVector(lat, 90, 0), L);
    for (const char* line : {"0.0001", "-0.0001", "0"}) {
        const auto p = runPanel(panel, line);
        const daZire& z = *p->zire;
        size_t strokes = 0;
        for (const LineRecord& r : z.LineRecords())
            if (z.layerName(r.layer) == "Line" && r.Color == Palette16(7))
                strokes += std::hypot(r.X1 - six[0], -r.Y1 - six[1]) < 1.05 * size;
        // VI: five strokes each for its V and its I.
        EXPECT_GT(strokes, 0u) << "line of declination " << line << ": no numeral at " << six[0] << ", " << six[1];
        EXPECT_LT(strokes, 20u) << "line of declination " << line << ": the numeral twice at " << six[0] << ", "
                                << six[1];
    }
}

} // namespace
