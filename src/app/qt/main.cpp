// Tolvarine Mirror: the desktop program.
#include "app/Dialogs.h"
#include "app/qt/Artwork.h"
#include "app/qt/Desktop.h"
#include "common/Numbers.h"
#include "forms/qt/QtHost.h"
#include "plot/qt/PlotPrinter.h"

#include <QApplication>
#include <QLocale>

#include <csignal>

int main(int argc, char** argv) {
    // Under a file-size limit every save (the bitmap's too) fails with a
    // message and keeps the old file, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    QApplication::setWindowIcon(applicationIcon());
    // Texts written on the plot follow the user's number format; files never do.
    setLocaleDecimalSeparator(QLocale().decimalPoint().at(0).toLatin1());

    QtHost qtHost;
    setHost(&qtHost);
    Desktop desktop;
    qtHost.setDialogParent(&desktop.mainView);
    qtHost.PrinterSetup = [&] { return plotPrinterSetup(&desktop.mainView); };
    desktop.start();
    const int rc = app.exec();
    setHost(nullptr);
    return rc;
}
