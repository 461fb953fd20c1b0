// Pictures of the dials drawn without a display, for looking at.
//   dialpng OUT.png                     the default dial: hour lines, declination
//                                       curves, equinoctial, Italic hours, Roman numerals
//   dialpng OUT.png numerals            Roman numerals I..XII (OUT-roman.png) and the
//                                       seven-segment hour digits (OUT.png)
//   dialpng OUT.png overlays [BOX...]   frame, horizon, style triangle, overlays, conical
//                                       gnomon, conic foci, sidereal and star lines, every
//                                       box ticked but the BOXes named
//   dialpng OUT.png places [NAME=TEXT...]
//                                       sets panel boxes (dial=vertical|flat|mirror picks the
//                                       type through its menu first), presses Run, "Load..", "Plot", then "P" with
//                                       "F" ticked and "P" without it; saves OUT.png and
//                                       OUT.dxf (the map is mondo.csv, as the program reads it)
//   dialpng OUT.png vertical BOX...     the default dial with the BOXes ticked too (and a
//                                       frame reaching 3 m below the foot); BOX=TEXT types
//                                       TEXT into a text box
//   dialpng OUT.png flat [RECL] [BOX...]  the flat dial, chosen through its menu, reclined by
//                                       RECL degrees (20, typed into txtReclinZ), its families
//                                       ticked and the BOXes too (-BOX clears, BOX=TEXT types),
//                                       drawn by Run; with ckFrame the picture shows the whole frame
//   dialpng OUT.png cylinder [convex] [BOX...]
//                                       a cylindrical dial (concave unless "convex") with
//                                       every family of lines and the numerals; BOXes
//                                       such as ck_Orizzonte ck_Triangolo Ck_Section
//                                       ticked as well (-BOX clears, BOX=TEXT types)
#include "DisplayListPainter.h"
#include "Headless.h"

#include "app/MainWindow.h"
#include "app/RunDispatch.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"
#include "engines/inclined/Inclined.h"
#include "engines/vertical/Vertical.h"
#include "glyphs/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// BOX ticks a check box, -BOX clears it; BOX=TEXT types TEXT into a text box.
void applyArgs(Form& form, int n, char** args) {
    for (int k = 0; k < n; ++k) {
        const std::string arg = args[k];
        const size_t eq = arg.find('=');
        if (eq != std::string::npos && form.has(arg.substr(0, eq)))
            form.txt(arg.substr(0, eq)).setText(arg.substr(eq + 1));
        else if (arg.size() > 1 && arg[0] == '-' && form.has(arg.substr(1)))
            form.chk(arg.substr(1)).setValue(0);
        else if (form.has(arg))
            form.chk(arg).setValue(1);
    }
}

// What a Run recorded, and the title it left in the status line.
void printCounts(const daZire& z) {
    std::printf("%zu lines, %zu points, %zu shapes, %zu texts; title \"%s\"\n", z.LineRecords().size(),
                z.PointRecords().size(), z.ShapeRecords().size(), z.TextRecords().size(), z.message().c_str());
}

// A plane dial near its foot: 1.1 m wide, from 0.25 m above the foot to 1.05 m below.
int savePlaneDial(const daZire& z, const QString& out) {
    PaintStyle style;
    style.textPixels = 14;
    return savePicture(paintDisplayList(z, QRectF(QPointF(-0.55, -0.25), QPointF(0.55, 1.05)), 800, style), out)
               ? 0
               : 1;
}

// The dial plate typed in the panel, with a margin of a twentieth of its size.
int saveFramedDial(const daZire& z, Form& form, const QString& out) {
    const double x1 = Val(form.txt("x1txt").Text()), x2 = Val(form.txt("x2txt").Text());
    const double y1 = Val(form.txt("y1txt").Text()), y2 = Val(form.txt("y2txt").Text());
    const double m = 0.05 * std::max(x2 - x1, y1 - y2);
    PaintStyle style;
    style.textPixels = 12;
    return savePicture(paintDisplayList(z, QRectF(QPointF(x1 - m, -y1 - m), QPointF(x2 + m, -y2 + m)), 1000, style),
                       out)
               ? 0
               : 1;
}

int numerals(HeadlessProgram& program, const QString& out) {
    Form& form = program.form;
    daZire& z = program.plot();
    form.txt("txtNumbersize").setText("0.1");
    form.txt("txtArabi").setText("0.1");
    for (int hour = 1; hour <= 12; ++hour) {
        double x = 0.15 * hour, y = -0.1;
        DrawRomanNumeral(x, y, dial().gPi / 2, hour, 1);
    }
    if (!savePicture(paintDisplayList(z, QRectF(QPointF(0.05, 0.03), QPointF(1.9, 0.17)), 1000),
                     QString(out).replace(".png", "-roman.png")))
        return 1;
    z.Clear();
    // Digits through the vertical dial's own numbering: a south wall at the
    // equator's equinox line puts hours 5..19 along one row.
    form.txt("txtLAT").setText("45");
    form.txt("txtDecl").setText("0");
    form.txt("TxtStilo").setText("0.5");
    form.txt("txtLineofdeclination").setText("0");
    form.txt("x1txt").setText("-3");
    form.txt("x2txt").setText("3");
    form.txt("y1txt").setText("3");
    form.txt("y2txt").setText("-3");
    dial().gHemisphere = 1;
    ReadVerticalDialInputs();
    DrawSevenSegmentHours();
    return savePicture(paintDisplayList(z, QRectF(QPointF(-0.75, 0.43), QPointF(1.1, 0.57)), 900), out) ? 0
                                                                                                        : 1;
}

int overlays(HeadlessProgram& program, const QString& out, int nClear, char** clear) {
    Form& form = program.form;
    program.addDialMenus();
    // What Run and the vertical dial's input step leave for these routines.
    DialState& d = dial();
    d.gHemisphere = 1;
    ReadVerticalDialInputs();
    d.gDeclSign = d.gDecl < 0 ? -1 : 1;
    for (const char* box :
         {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "ckAsr", "CkConic", "ckSiderali", "ckStar", "ckFrame"})
        form.chk(box).setValue(1);
    for (int n = 0; n < nClear; ++n)
        if (form.has(clear[n])) form.chk(clear[n]).setValue(0);

    DrawFrame();
    if (form.chk("ck_Orizzonte").Value() == 1) DrawHorizonLine();
    DrawStyleTriangle();
    AsrLine();
    if (form.chk("CkQibla").Value() == 1) DrawQiblaLine();
    if (form.chk("ckAlt").Value() == 1) Almucantars();
    if (form.chk("ckAz").Value() == 1) AzimuthLines();
    if (form.chk("CkConic").Value() == 1) DrawConicalGnomon();
    DrawSolsticeConicFoci();
    if (form.chk("ckSiderali").Value() == 1) DrawSiderealHours();
    if (form.chk("ckStar").Value() == 1) DrawStarLines();

    const daZire& z = program.plot();
    printCounts(z);
    PaintStyle style;
    style.textColor = Qt::yellow;
    style.textsAtOrigin = false;
    return savePicture(paintDisplayList(z, QRectF(-0.7, -0.4, 1.4, 1.6), 600, style), out) ? 0 : 1;
}

int defaultDial(HeadlessProgram& program, const QString& out, int nTick = 0, char** tick = nullptr) {
    Form& form = program.form;
    for (const char* box :
         {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ckRomani"})
        form.chk(box).setValue(1);
    form.chk("ck_Sustilare").setValue(0);
    if (nTick > 0) form.txt("y2txt").setText("-3");
    applyArgs(form, nTick, tick);
    DialState& d = dial();
    d.gHemisphere = 1;
    d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    DrawVerticalDial();
    const daZire& z = program.plot();
    printCounts(z);
    return savePlaneDial(z, out);
}

int places(HeadlessProgram& program, const QString& out, int n, char** settings) {
    Form& form = program.form;
    program.addDialMenus();
    if (!form.has("cmdData")) form.add<CommandButton>("cmdData");
    // The dial type first, through its menu, as a user picks it before typing:
    // its layout shows the boxes the type reads and types its own defaults.
    for (int k = 0; k < n; ++k) {
        const std::string s = settings[k];
        if (s.rfind("dial=", 0) != 0) continue;
        const std::string value = s.substr(5);
        program.chooseDial(value == "flat" ? "mnuUni" : value == "mirror" ? "mnuMirror" : "mnuVertSph");
    }
    for (int k = 0; k < n; ++k) {
        const std::string s = settings[k];
        const auto eq = s.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = s.substr(0, eq), value = s.substr(eq + 1);
        if (name == "dial") {
            continue;
        } else if (!form.has(name)) {
            std::fprintf(stderr, "dialpng: no box %s\n", name.c_str());
            return 2;
        } else if (form.get(name).kind() == ControlKind::CheckBox) {
            form.chk(name).setValue(int(Val(value)));
        } else {
            form.txt(name).setText(value);
        }
    }
    CmdRun_Click();
    cmdStati_Click();
    cmdPlot_Click();
    if (form.mnu("mnuMirror").Checked) {
        // The box as the main window wires it: ticking it marks the places,
        // and its clearing raises the click once more.
        form.chk("ckBase").Click = ckBase_Click;
        form.chk("ckBase").setValue(1);
    } else {
        form.chk("ckFunction").setValue(1);
        Option_P_Click();
        form.chk("ckFunction").setValue(0);
        Option_P_Click();
    }
    daZire& z = program.plot();
    printCounts(z);
    std::printf("%d map points\n", int(dial().gMapPointCount));
    QString dxf = out;
    dxf.replace(".png", ".dxf");
    if (z.DXF_Generate(dxf.toStdString()).empty()) return 1;
    return saveFramedDial(z, form, out);
}

int flatDial(HeadlessProgram& program, const QString& out, int nArgs, char** args) {
    Form& form = program.form;
    program.addDialMenus();
    // The flat dial through its menu, so that its layout shows the tilt box Run reads.
    program.chooseDial("mnuUni");
    if (!form.has("cmdData")) form.add<CommandButton>("cmdData");
    std::string reclination = "20";
    int first = 0;
    if (nArgs > 0 && !form.has(args[0])) reclination = args[first++];
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche",
                            "ck_babiloniche", "ckTemp", "ckRomani", "ck_Triangolo", "ck_Orizzonte", "ck_Sustilare"})
        form.chk(box).setValue(1);
    form.txt("txtLineofdeclination").setText("0");
    form.txt("txtReclinZ").setText(reclination);
    applyArgs(form, nArgs - first, args + first);
    // Run works out the plane from the box as typed.
    CmdRun_Click();
    const daZire& z = program.plot();
    printCounts(z);
    return form.chk("ckFrame").Value() == 1 ? saveFramedDial(z, form, out) : savePlaneDial(z, out);
}

int cylinder(HeadlessProgram& program, const QString& out, int nArgs, char** args) {
    Form& form = program.form;
    bool convex = false;
    for (const char* box : {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Sustilare",
                            "ck_Italiche", "ck_babiloniche", "ckTemp", "ckRomani"})
        form.chk(box).setValue(1);
    for (const char* box : {"ck_Orizzonte", "ck_Triangolo", "Ck_Section", "ck_Lemniscate", "ck_Etna"})
        form.chk(box).setValue(0);
    int first = 0;
    if (nArgs > 0 && std::string(args[0]) == "convex") convex = true, first = 1;
    form.opt(convex ? "OptConvex" : "Optconcave").setValue(true);
    form.txt("txtDecl").setText("20");
    form.txt("TxtRadius").setText("0.5");
    form.txt("TxtStilo").setText(convex ? "0.25" : "0.1");
    form.txt("txtNumbersize").setText("0.02");
    applyArgs(form, nArgs - first, args + first);
    DialState& d = dial();
    d.gHemisphere = 1;
    d.gDeclSignFactor = 1;
    d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    d.gDeclDeg = Val(form.txt("txtDecl").Text());
    d.gDeclRad = d.gDeclDeg * d.gPi / 180;
    DrawCylindricalDial();
    const daZire& z = program.plot();
    printCounts(z);
    PaintStyle style;
    style.textPixels = 14;
    style.textColor = Qt::yellow;
    style.textsAtOrigin = false;
    // The picture frames the lines drawn, the generators across the plot aside;
    // with the section, the whole drawing area, where the listing starts at
    // the left edge.
    QRectF world;
    if (form.chk("Ck_Section").Value() == 1) {
        world = QRectF(-z.ShiftX(), -z.ShiftY(), z.QuadranteL(), z.QuadranteH());
    } else {
        for (const LineRecord& r : z.LineRecords()) {
            if (r.X1 == r.X2 && std::fabs(r.Y2 - r.Y1) > 2) continue;
            world |= QRectF(QPointF(std::min(r.X1, r.X2), std::min(r.Y1, r.Y2)),
                            QPointF(std::max(r.X1, r.X2), std::max(r.Y1, r.Y2)));
        }
        world.adjust(-0.05, -0.1, 0.05, 0.05);
    }
    const double scale = 1400 / std::max(world.width(), world.height() * 1.4);
    return savePicture(paintDisplayList(z, world, scale, style), out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialpng OUT.png [numerals | overlays [BOX...] | vertical BOX... | flat [RECL] [BOX...] |"
                             " cylinder [convex] [BOX...] | places [NAME=TEXT...]]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const std::string mode = argc > 2 ? argv[2] : "";
    if (mode == "numerals") {
        HeadlessProgram program(15, 15, 7.5, 7.5);
        return numerals(program, out);
    }
    if (mode == "overlays") {
        HeadlessProgram program(2, 2, 1, 1);
        return overlays(program, out, argc - 3, argv + 3);
    }
    if (mode == "vertical") {
        HeadlessProgram program(15, 15, 7.5, 7.5);
        return defaultDial(program, out, argc - 3, argv + 3);
    }
    if (mode == "flat") {
        HeadlessProgram program(15, 15, 7.5, 7.5);
        return flatDial(program, out, argc - 3, argv + 3);
    }
    if (mode == "cylinder") {
        HeadlessProgram program(3.6, 2.8, 1.6, 0.6);
        return cylinder(program, out, argc - 3, argv + 3);
    }
    if (mode == "places") {
        HeadlessProgram program(15, 15, 7.5, 7.5);
        return places(program, out, argc - 3, argv + 3);
    }
    if (!mode.empty()) {
        std::fprintf(stderr, "dialpng: unknown picture \"%s\"\n", mode.c_str());
        return 2;
    }
    HeadlessProgram program(15, 15, 7.5, 7.5);
    return defaultDial(program, out);
}
