// The desktop program driven from the command line, for screenshots under
// Xvfb: starts it as main() does, picks menu items, fills panel boxes,
// presses buttons in order and saves the screen.
//   deskshot OUT.png STEP...
//   STEP: mnuNAME (a menu item's click), NAME=VALUE (a text box's text, or a
//   check box's value), cmdNAME or Option_NAME (a button's click), scale=N (the plot's scale
//   1:N)
// e.g. xvfb-run -a -s "-screen 0 1600x1000x24" deskshot d.png mnuDia ckFunction=1 ckRomani=1 cmdRun
#include "app/Dialogs.h"
#include "app/qt/Artwork.h"
#include "app/qt/Desktop.h"
#include "common/Numbers.h"
#include "forms/qt/QtHost.h"
#include "plot/Plot.h"
#include "plot/qt/PlotPrinter.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: deskshot OUT.png STEP...\n");
        return 2;
    }
    prepareApplication();
    DesktopProgram program;
    Desktop& desktop = program.desktop;
    desktop.start();
    desktop.mainView.showMaximized();
    QApplication::processEvents();

    Form& form = desktop.mainModel;
    for (int k = 2; k < argc; ++k) {
        const std::string step = argv[k];
        const auto eq = step.find('=');
        if (step.rfind("scale=", 0) == 0) {
            plot().Scala(Val(step.substr(6)));
        } else if (eq != std::string::npos) {
            const std::string name = step.substr(0, eq), value = step.substr(eq + 1);
            if (!form.has(name)) {
                std::fprintf(stderr, "no control %s\n", name.c_str());
                return 2;
            }
            if (form.get(name).kind() == ControlKind::CheckBox)
                form.chk(name).setValue(int(Val(value)));
            else
                form.txt(name).setText(value);
        } else if (!form.has(step)) {
            std::fprintf(stderr, "no control %s\n", step.c_str());
            return 2;
        } else if (form.get(step).kind() == ControlKind::MenuItem) {
            form.mnu(step).click();
        } else if (form.get(step).kind() == ControlKind::OptionButton) {
            form.opt(step).click();
        } else {
            form.cmd(step).click();
        }
        QApplication::processEvents();
    }
    if (desktop.plotWindows.window()) desktop.plotWindows.window()->showMaximized();
    plot().Refresh();
    int rc = 0;
    QTimer::singleShot(500, &app, [&] {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (!shot.save(QString::fromLocal8Bit(argv[1]))) rc = 1;
        app.quit();
    });
    app.exec();
    return rc;
}
