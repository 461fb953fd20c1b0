// overlaypng OUT.png [scale px/m] [box to leave clear ...]: runs the frame, horizon, style triangle,
// overlays, conical gnomon, conic foci, sidereal and star lines of the vertical
// dial on the panel as the program starts (every box ticked) and paints the
// recorded display list offscreen.
#include "app/InputPanel.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {
// The low byte is red, the next green and the third blue, so 0x0000FF paints pure red and 0xFF0000
// pure blue.
QColor toQColor(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* out = argc > 1 ? argv[1] : "overlays.png";
    const double scale = argc > 2 ? std::atof(argv[2]) : 600;

    Form form("MDIForm1");
    buildInputPanel(form);
    // These menu items are added only when the panel has not built them, so the lookups after this
    // find each one.
    for (const char* n : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"})
        if (!form.has(n)) form.add<MenuItem>(n);
    form.mnu("mnuVertSph").Checked = true;
    setMainForm(&form);
    ScriptedHost host;
    setHost(&host);
    daZire zire;
    // The plot factory hands out this local zire; it is reset at the end, before zire goes out of
    // scope.
    setPlotFactory([&zire]() -> daZire& { return zire; });
    zire.QuadranteL(2), zire.QuadranteH(2), zire.ShiftX(1), zire.ShiftY(1);

    // What Run and the vertical dial's input step leave for these routines.
    DialState& d = dial();
    const double lat = Val(form.txt("txtLAT").Text()), decl = Val(form.txt("txtDecl").Text());
    d.gHemisphere = 1;
    d.gLat = d.gLatD = lat;
    d.gLatRad = lat * d.gPi / 180;
    d.gDeclDeg = d.gDecl = decl;
    d.gDeclRad = decl * d.gPi / 180;
    d.gDeclSign = decl < 0 ? -1 : 1;
    d.gStyle = Val(form.txt("TxtStilo").Text());
    // A TxtHour of 1 gives a 15 degree step, one of 2 a 7.5 degree step.
    d.gHourStep = 15 / Val(form.txt("TxtHour").Text());
    // Ticks every box first, as the program starts.
    for (const char* box :
         {"ck_Orizzonte", "CkQibla", "ckAlt", "ckAz", "ckAsr", "CkConic", "ckSiderali", "ckStar", "ckFrame"})
        form.chk(box).setValue(1);
    // Each argument after the scale names a box to clear; clearing comes after the ticks so it
    // wins.
    for (int n = 3; n < argc; ++n) form.chk(argv[n]).setValue(0);

    DrawFrame();
    if (form.chk("ck_Orizzonte").Value() == 1) DrawHorizonLine();
    // The style triangle, the Asr line and the solstice conic foci are drawn whatever the boxes
    // hold.
    DrawStyleTriangle();
    AsrLine();
    if (form.chk("CkQibla").Value() == 1) DrawQiblaLine();
    if (form.chk("ckAlt").Value() == 1) Almucantars();
    if (form.chk("ckAz").Value() == 1) AzimuthLines();
    if (form.chk("CkConic").Value() == 1) DrawConicalGnomon();
    DrawSolsticeConicFoci();
    if (form.chk("ckSiderali").Value() == 1) DrawSiderealHours();
    if (form.chk("ckStar").Value() == 1) DrawStarLines();

    // Plot coordinates (y down) from -0.7..0.7 by -0.4..1.2 metres.
    const double left = -0.7, top = -0.4, w = 1.4, h = 1.6;
    // At the default 600 px/m the picture is 840 by 960 pixels.
    QImage img(int(w * scale), int(h * scale), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter pa(&img);
    pa.setRenderHint(QPainter::Antialiasing);
    // Plot x = 0 lands at pixel (0 + 0.7) * 600 = 420 at the default scale.
    auto P = [&](double x, double y) { return QPointF((x - left) * scale, (y - top) * scale); };
    // Records are painted by kind, all lines first, then points, shapes and texts, not in the
    // order they were recorded.
    for (const auto& r : zire.LineRecords()) {
        pa.setPen(QPen(toQColor(r.Color), 1));
        pa.drawLine(P(r.X1, r.Y1), P(r.X2, r.Y2));
    }
    for (const auto& r : zire.PointRecords()) {
        pa.setPen(QPen(toQColor(r.Color), 1));
        pa.drawPoint(P(r.X1, r.Y1));
    }
    for (const auto& r : zire.ShapeRecords()) {
        pa.setPen(QPen(toQColor(r.Color), 1));
        pa.setBrush(Qt::NoBrush);
        // A 'B' record is a box between two corners; any other kind is a circle centred at X1, Y1
        // with radius X2.
        if (r.Kind == 'B')
            pa.drawRect(QRectF(P(r.X1, r.Y1), P(r.X2, r.Y2)).normalized());
        else
            pa.drawEllipse(P(r.X1, r.Y1), r.X2 * scale, r.X2 * scale);
    }
    pa.setPen(Qt::yellow);
    for (const auto& t : zire.TextRecords())
        if (t.X1 != 0 || t.Y1 != 0) pa.drawText(P(t.X1, t.Y1), QString::fromStdString(t.Text).trimmed());
    pa.end();
    img.save(out);
    std::printf("%zu lines, %zu points, %zu shapes, %zu texts -> %s\n", zire.LineRecords().size(),
                zire.PointRecords().size(), zire.ShapeRecords().size(), zire.TextRecords().size(), out);
    // The global hooks are cleared before the form, host and plot they point to are destroyed.
    setPlotFactory(nullptr);
    setHost(nullptr);
    setMainForm(nullptr);
    return 0;
}
