// Plot sheet: the plot window with axes and a few primitives in an MDI area,
// saved as a picture, and the same drawing printed whole and by two tiles to
// PDF; for the eye.
//   plotsheet OUTDIR [SECONDS]   keeps the window up SECONDS after saving
#include "DisplayListPainter.h"

#include "common/Colors.h"
#include "common/DialState.h"
#include "forms/ScriptedHost.h"
#include "plot/Plot.h"
#include "plot/qt/PlotPrinter.h"
#include "plot/qt/PlotWindow.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QPrinter>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plotsheet OUTDIR [SECONDS]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const int hold = argc > 2 ? std::atoi(argv[2]) : 0;
    ScriptedHost host;
    setHost(&host);
    gOptions().IXBackColor(0); // black, as the program starts

    QMdiArea area;
    area.resize(1200, 820);
    area.setWindowTitle("plotsheet");
    PlotWindows windows(&area);
    area.show();
    daZire& z = plot();
    z.Marchio("Tolvarine Mirror");
    z.QuadranteH(2.0);
    z.QuadranteL(2.8);
    z.ShiftX(1.4);
    z.ShiftY(0.6);
    z.Refresh();
    z.ForeColor(Palette16(14));
    z.Assi();
    z.Dati("Vertical dial  lat 45.5  decl 10", -1.35, -0.55);
    for (int h = -5; h <= 5; ++h) z.xLine(0, 0, 0.12 * h, 0.9, Palette16(10), 1, true, "oreastro");
    z.xCircle(0, 0, 0.3, Palette16(11), -1, 1, 0.2, 2.9);
    z.xCircle(0.6, -0.3, 0.12, Palette16(13));
    z.xBox(-1.2, -0.4, 1.2, 1.1, Palette16(3), false, true, "Quadro");
    for (int i = 0; i < 40; ++i) z.xPset(-0.8 + 0.04 * i, 0.5 - 0.3 * std::sin(i / 6.0), Palette16(15));
    z.Messaggio("Vertical dial");
    windows.window()->plotWidget().sync();
    QApplication::processEvents();
    if (!savePicture(windows.window()->plotWidget().grab().toImage(), out.filePath("window.png"))) return 1;

    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(out.filePath("all.pdf"));
    z.PrintAll();
    plotPrinter().setOutputFileName(out.filePath("tiles.pdf"));
    z.xTrovaA4(0.05, 0.05);
    z.xTrovaA4(0.05 + z.PageWidth(), 0.05);
    z.PrintArea();
    for (const auto& m : host.messages) std::fprintf(stderr, "message: %s\n", m.c_str());
    if (hold > 0) {
        QTimer::singleShot(hold * 1000, &app, &QApplication::quit);
        return app.exec();
    }
    return 0;
}
