// Tolvarine Mirror: the desktop program.
#include "app/AppLinks.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/qt/Artwork.h"
#include "app/qt/FormWindow.h"
#include "common/Numbers.h"
#include "app/persist/Dictionary.h"
#include "forms/qt/QtHost.h"
#include "plot/qt/PlotPrinter.h"
#include "plot/qt/PlotWindow.h"

#include <QApplication>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(kAppTitle);
    QApplication::setWindowIcon(applicationIcon());
    // Texts written on the plot follow the user's number format; files never do.
    setLocaleDecimalSeparator(QLocale().decimalPoint().at(0).toLatin1());

    QtHost qtHost;
    setHost(&qtHost);

    MDIForm1 mainModel;
    frmSplash splashModel;
    setMainForm(&mainModel);
    MainWindowView mainView(mainModel);
    SplashView splashView(splashModel);
    qtHost.setDialogParent(&mainView);

    AppLinks& l = links();
    l.showWindow = [&](Form& f) {
        f.Visible = true;
        if (&f == &mainModel) {
            mainView.syncFromModel();
            mainView.show();
        } else if (&f == &splashModel) {
            splashView.show();
            splashView.repaint();
        }
    };
    l.closeWindow = [&](Form& f) {
        f.Visible = false;
        if (&f == &splashModel) splashView.close();
    };
    l.endProgram = [] { QCoreApplication::exit(0); };
    l.ShowOptionsDialog = [&] {
        OptionsDialog model;
        FormDialog dlg(model, &mainView);
        model.Close = [&] { dlg.accept(); };
        model.Form_Load();
        dlg.binder().sync();
        dlg.exec();
    };
    l.ShowAboutBox = [&] {
        AboutBox model;
        FormDialog dlg(model, &mainView);
        model.Close = [&] { dlg.accept(); };
        model.ShowSplash = [&] {
            frmSplash again;
            again.Form_Load();
            SplashView view(again);
            view.setWindowModality(Qt::ApplicationModal);
            view.show();
            while (view.isVisible() && again.loaded()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        };
        model.Form_Load();
        dlg.setWindowTitle(QString::fromStdString(model.Caption));
        dlg.binder().sync();
        dlg.exec();
    };

    // The plot window lives in the main window's MDI area; plot() makes it on
    // first use and again after the user closed it.
    PlotWindows plotWindows(mainView.mdiArea());
    frmIX::applicationTitle() = kAppTitle;
    frmIX::translator() = [](const std::string& s) { return Traduci(s); };
    qtHost.PrinterSetup = [&] { return plotPrinterSetup(&mainView); };
    l.plotWindow.load = [&] { plotWindows.load(); };
    l.plotWindow.unload = [&] { return plotWindows.unload(); };
    l.plotWindow.caption = [&] { return plotWindows.caption(); };
    l.plotWindow.setCaption = [&](const std::string& c) { plotWindows.setCaption(c); };

    Main(mainModel, splashModel);
    mainView.syncFromModel();
    return app.exec();
}
