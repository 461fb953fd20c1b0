// Tolvarine Mirror: the desktop program.
#include "app/qt/Desktop.h"
#include "plot/qt/PlotPrinter.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <memory>

int main(int argc, char** argv) {
    limitHeapAreas(); // before any thread starts
    if (!watchStartupMemory()) return kCannotStart;
    // Under a file-size limit every save (the bitmap's too) fails with a
    // message and keeps the old file, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The program reads and writes its defaults, dictionary and language files
    // in its own folder, where its data files are copied, wherever it is
    // started from; the file dialogs open there too.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    std::unique_ptr<DesktopProgram> program = startDesktopProgram();
    if (!program) return kCannotStart;
    program->host.PrinterSetup = [&] { return plotPrinterSetup(&program->desktop.mainView); };
    return app.exec();
}
