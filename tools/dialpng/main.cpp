// dialpng OUT.png [numerals]
// Runs the program's default vertical dial (hour lines, declination curves,
// equinoctial, Italic hours, Roman numerals) without a display and paints
// its display list into a PNG. With "numerals" it paints the Roman numerals
// I..XII and the seven-segment digits 0..9 instead.
#include "app/InputPanel.h"
#include "common/Colors.h"
#include "common/DialState.h"
#include "common/Numbers.h"
#include "engines/vertical/Vertical.h"
#include "forms/Controls.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

QColor colour(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// World rectangle (plot coordinates, y down) to an image of pxPerMetre.
void paint(const daZire& z, double left, double top, double right, double bottom, double pxPerMetre,
           const QString& out) {
    QImage img(int((right - left) * pxPerMetre), int((bottom - top) * pxPerMetre), QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto px = [&](double x, double y) { return QPointF((x - left) * pxPerMetre, (y - top) * pxPerMetre); };
    for (const LineRecord& r : z.LineRecords()) {
        p.setPen(QPen(colour(r.Color), 1));
        p.drawLine(px(r.X1, r.Y1), px(r.X2, r.Y2));
    }
    for (const ShapeRecord& s : z.ShapeRecords()) {
        if (s.Kind != 'C') continue;
        p.setPen(QPen(colour(s.Color), 1));
        p.drawEllipse(px(s.X1, s.Y1), s.X2 * pxPerMetre, s.X2 * pxPerMetre);
    }
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(14);
    p.setFont(f);
    for (const TextRecord& t : z.TextRecords()) {
        std::string s = t.Text;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        p.drawText(px(t.X1, t.Y1), QString::fromStdString(s));
    }
    p.end();
    img.save(out);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dialpng OUT.png [numerals]\n");
        return 2;
    }
    Form form{"MDIForm1"};
    buildInputPanel(form);
    setMainForm(&form);
    auto zire = std::make_unique<daZire>();
    setPlotFactory([&]() -> daZire& { return *zire; });
    DialState& d = dial();

    if (argc > 2 && std::string(argv[2]) == "numerals") {
        form.txt("txtNumbersize").setText("0.1");
        form.txt("txtArabi").setText("0.1");
        for (int hour = 1; hour <= 12; ++hour) {
            double x = 0.15 * hour, y = -0.1;
            DrawRomanNumeral(x, y, d.gPi / 2, hour, 1);
        }
        paint(*zire, 0.05, 0.03, 1.9, 0.17, 1000, QString(argv[1]).replace(".png", "-roman.png"));
        zire->Clear();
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
        d.gHemisphere = 1;
        ReadVerticalDialInputs();
        DrawSevenSegmentHours();
        paint(*zire, -0.75, 0.43, 1.1, 0.57, 900, argv[1]);
        return 0;
    }

    for (const char* box :
         {"chkOreAstronomiche", "Ck_DayLightCurves", "ck_Equinoziale", "ck_Italiche", "ckRomani"})
        form.chk(box).setValue(1);
    form.chk("ck_Sustilare").setValue(0);
    d.gHemisphere = 1;
    d.gEastSign = Val(form.txt("txtLON").Text()) < 0 ? 1 : -1;
    DrawVerticalDial();
    std::printf("%zu lines, %zu shapes, %zu texts; title \"%s\"\n", zire->LineRecords().size(),
                zire->ShapeRecords().size(), zire->TextRecords().size(), zire->message().c_str());
    paint(*zire, -0.55, -0.25, 0.55, 1.05, 800, argv[1]);
    return 0;
}
