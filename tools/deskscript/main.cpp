// The desktop program driven by a script on its command line, for looking at
// what a user sees (run it under a display, e.g. xvfb-run). Steps, in order:
//   box=value      types a value into a text box of the panel
//   +box / -box    ticks / clears a check box (its click handler runs)
//   mnu:name       picks a menu item (a dial type)
//   opt:name       selects an option button
//   click:name     clicks a button of the main window (cmdRun ...)
//   shot:FILE.png  saves a picture of the main window
//   dxf:FILE.dxf   exports the drawing
//   pdf:FILE.pdf   prints the whole drawing to a PDF file (over one that exists:
//                  asked whether to replace it, No, then the same file is
//                  named in the save dialog that follows)
//   bmp:FILE.bmp   saves the plot's picture through its Save button, the file
//                  typed into the file dialog
//   save:FILE      File > Save, the file dialog answered with FILE
//   load:FILE      File > Load, the file dialog answered with FILE (the load
//                  draws the loaded dial; when a loaded file is open, the
//                  question whether to close it is answered as answer:yes says)
//   text:FILE      saves every text the plot shows (the Data report's lines,
//                  the listings, the labels), one a line in the order drawn,
//                  its padding blanks left out
//   scale:N        sets the plot's scale (1:N)
//   max            maximises the plot window
//   area:L,H,X,Y   drawing area width and height and the origin's shift, metres
//   options:NAME   Options dialog: selects optWhite, optBlack, optMulti or optMono, then OK
//   scroll:N       moves the panel's scroll bar to N
//   answer:yes     the next question is answered Yes
//   title          prints the plot's title line on standard error ("title: TEXT")
//   limit:N        limits the process's address space to N KiB (setrlimit);
//   limit:+N       to N KiB more than it holds once start-up's storage is ready
//   limit:none     lifts the limit again
//   board:box=value,...;FILE.png
//                  opens the utility board, types the values into its boxes,
//                  presses Calculate and saves a picture of the screen with
//                  what it shows (a message over the board); then closes both
// Each message the program shows (a refusal, a failed save, a question) is
// printed on standard error as it appears, as "message: TEXT" (a question as
// "question: TEXT"), so a scripted check tells a refusal from a silent
// failure; a second later it is closed (a question answered No unless
// answer:yes came before it), so the script goes on.
#include "app/Dialogs.h"
#include "app/qt/Artwork.h"
#include "app/qt/Desktop.h"
#include "common/Numbers.h"
#include "forms/Host.h"
#include "forms/qt/QtHost.h"
#include "plot/Plot.h"
#include "plot/qt/PlotPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {
void settle() {
    for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

// Types a text into a box of a window as keys, its old text selected first.
void typeInto(QLineEdit* e, const std::string& text) {
    e->setFocus();
    e->selectAll();
    for (QChar ch : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
    }
}

// The board step, run inside the board's modal loop: types the values,
// presses Calculate and takes the picture inside the loop of whatever
// Calculate shows, then closes that and the board.
bool fillAndCalculate(const std::string& arg) {
    const size_t semi = arg.find(';');
    const std::string values = arg.substr(0, semi);
    const std::string file = semi == std::string::npos ? std::string() : arg.substr(semi + 1);
    QWidget* board = QApplication::activeModalWidget();
    if (!board) return false;
    bool ok = true;
    for (size_t from = 0; from < values.size();) {
        size_t comma = values.find(',', from);
        if (comma == std::string::npos) comma = values.size();
        const std::string pair = values.substr(from, comma - from);
        const size_t eq = pair.find('=');
        if (auto* e = board->findChild<QLineEdit*>(QString::fromStdString(pair.substr(0, eq)))) {
            typeInto(e, eq == std::string::npos ? "" : pair.substr(eq + 1));
        } else {
            std::fprintf(stderr, "no board box %s\n", pair.c_str());
            ok = false;
        }
        from = comma + 1;
    }
    settle();
    bool shot = false, taken = false; // a picture that could not be saved (short of memory) ends the wait too
    QTimer::singleShot(300, board, [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(file));
        taken = true;
        if (QWidget* shown = QApplication::activeModalWidget(); shown && shown != board) shown->close();
    });
    if (auto* calc = board->findChild<QAbstractButton*>("cmdCalcola")) calc->click();
    while (!taken) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!board->isVisible()) break;
    }
    if (auto* exit = board->findChild<QAbstractButton*>("cmdExit")) exit->click();
    return ok && shot;
}

// The plot's texts, one a line in the order drawn; false when the file cannot be written.
bool saveTexts(const daZire& z, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    for (const TextRecord& r : z.TextRecords()) {
        const size_t end = r.Text.find_last_not_of(' ');
        out << (end == std::string::npos ? std::string() : r.Text.substr(0, end + 1)) << '\n';
    }
    out.close();
    return bool(out);
}

// Prints each message box as it is shown and closes it a second later; a
// file dialog takes the file the script named.
class MessageWatcher : public QObject {
  public:
    QString nextFile;
    bool answerYes = false; // the next question

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && e->type() == QEvent::Show) {
            QTimer::singleShot(0, dialog, [this, d = QPointer<QFileDialog>(dialog)] {
                if (!d) return;
                if (nextFile.isEmpty()) return d->reject();
                d->setOption(QFileDialog::DontConfirmOverwrite);
                d->selectFile(nextFile);
                QMetaObject::invokeMethod(d, "accept");
                nextFile.clear();
            });
        }
        auto* box = qobject_cast<QMessageBox*>(watched);
        // A box shown again (the program keeps one ready) is another message.
        if (box && e->type() == QEvent::Hide) box->setProperty("deskscriptSeen", false);
        if (box && e->type() == QEvent::Show && !box->property("deskscriptSeen").toBool()) {
            box->setProperty("deskscriptSeen", true);
            const bool question = box->buttons().size() > 1;
            std::fprintf(stderr, "%s: %s\n", question ? "question" : "message", box->text().toUtf8().constData());
            std::fflush(stderr);
            const bool yes = question && answerYes;
            if (question) answerYes = false;
            QTimer::singleShot(1000, box, [b = QPointer<QMessageBox>(box), yes] {
                if (!b || !b->isVisible()) return;
                if (QAbstractButton* y = yes ? b->button(QMessageBox::Yes) : nullptr) return y->click();
                // Escape: OK for a message, No for a question.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(b, &escape);
                if (b && b->isVisible()) b->close();
            });
        }
        return QObject::eventFilter(watched, e);
    }
};

// The process's address space as the system counts it, in KiB (0 when unknown).
long addressSpaceKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::atol(line.c_str() + 7);
    return 0;
}

// limit:N sets the address-space limit to N KiB; limit:+N to N KiB more than
// the process holds now, once the storage start-up prepares on its thread is
// ready (so that what follows is measured against a settled program). The wait
// has no bound of its own: on a busy machine the thread takes longer, and a
// limit measured before it ends would be too small for what it still takes.
bool limitAddressSpace(const std::string& arg) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    if (arg == "none") { // memory to be had again: the soft limit lifted to the hard one
        limit.rlim_cur = limit.rlim_max;
        const bool ok = setrlimit(RLIMIT_AS, &limit) == 0;
        std::fprintf(stderr, "limit: none%s\n", ok ? "" : " (not set)");
        return ok;
    }
    long kib = std::atol(arg.c_str() + (arg[0] == '+' ? 1 : 0));
    if (arg[0] == '+') {
        while (!daZire::storagePrepared()) QThread::msleep(50);
        kib += addressSpaceKiB();
    }
    limit.rlim_cur = std::min(rlim_t(kib) * 1024, limit.rlim_max); // the soft limit; the hard one stays
    const bool ok = kib > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
    std::fprintf(stderr, "limit: %ld KiB%s\n", kib, ok ? "" : " (not set)");
    return ok;
}

// A file the script names for the next save or open dialog of the program.
std::optional<std::string> scriptedFile;

// The desktop's host, with the save and open dialogs answered by the script
// when it names a file.
class ScriptHost : public QtHost {
  public:
    using QtHost::QtHost;
    std::optional<std::string> saveFileDialog(const FileDialogSpec& request) override {
        if (scriptedFile) return std::exchange(scriptedFile, std::nullopt);
        return QtHost::saveFileDialog(request);
    }
    std::optional<std::string> openFileDialog(const FileDialogSpec& request) override {
        if (scriptedFile) return std::exchange(scriptedFile, std::nullopt);
        return QtHost::openFileDialog(request);
    }
};

} // namespace

int main(int argc, char** argv) {
    limitHeapAreas(); // before any thread starts
    if (!watchStartupMemory()) return kCannotStart;
    QApplication app(argc, argv);
    MessageWatcher watcher;
    app.installEventFilter(&watcher);
    std::unique_ptr<DesktopProgram> started = startDesktopProgram();
    if (!started) return kCannotStart;
    DesktopProgram& program = *started;
    Desktop& desktop = program.desktop;
    ScriptHost scriptHost(&desktop.mainView);
    scriptHost.PrinterSetup = program.host.PrinterSetup;
    scriptHost.prepareOutOfMemory();
    setHost(&scriptHost);
    desktop.mainView.resize(1600, 1000);
    settle();
    MDIForm1& m = desktop.mainModel;
    int rc = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string step = argv[k];
        const size_t colon = step.find(':'), eq = step.find('=');
        const std::string head = colon == std::string::npos ? "" : step.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (step[0] == '+' || step[0] == '-') {
            m.chk(step.substr(1)).setValue(step[0] == '+' ? 1 : 0);
        } else if (eq != std::string::npos && colon == std::string::npos) {
            m.txt(step.substr(0, eq)).setText(step.substr(eq + 1));
        } else if (head == "mnu") {
            m.mnu(arg).click();
        } else if (head == "opt") {
            m.opt(arg).setValue(true);
        } else if (head == "click") {
            desktop.mainView.syncFromModel();
            auto* b = desktop.mainView.findChild<QAbstractButton*>(QString::fromStdString(arg));
            if (!b) {
                std::fprintf(stderr, "no button %s\n", arg.c_str());
                rc = 1;
                continue;
            }
            b->click();
        } else if (step == "max") {
            if (QMdiSubWindow* w = desktop.plotWindows.window()) w->showMaximized();
        } else if (head == "area") {
            double v[4] = {0, 0, 0, 0};
            size_t from = 0;
            for (double& x : v) {
                const size_t comma = arg.find(',', from);
                x = Val(arg.substr(from, comma - from));
                from = comma == std::string::npos ? arg.size() : comma + 1;
            }
            daZire& z = plot();
            z.QuadranteL(v[0]);
            z.QuadranteH(v[1]);
            z.ShiftX(v[2]);
            z.ShiftY(v[3]);
        } else if (head == "options") {
            OptionsDialog options;
            options.Form_Load();
            options.opt(arg).click();
            options.cmd("cmdOK").click();
        } else if (step == "title") {
            // What the plot's title line shows (whole, when it is shortened on screen).
            PlotSubWindow* w = desktop.plotWindows.window();
            auto* line = w ? w->findChild<QLabel*>("p_mess") : nullptr;
            if (!line) {
                std::fprintf(stderr, "no title line\n");
                rc = 1;
                continue;
            }
            w->plotWidget().sync();
            const QString shown = line->toolTip().isEmpty() ? line->text() : line->toolTip();
            std::fprintf(stderr, "title: %s\n", shown.toUtf8().constData());
        } else if (step == "answer:yes") {
            watcher.answerYes = true;
        } else if (head == "limit") {
            if (!limitAddressSpace(arg)) rc = 1;
        } else if (head == "scroll") {
            m.scroll("VScroll1").setValue(int(Val(arg)));
        } else if (head == "board") {
            bool done = false;
            QTimer::singleShot(300, [&] { done = fillAndCalculate(arg); });
            m.mnu("mnu_Decl").click(); // the board's own loop runs until it closes
            if (!done) rc = 1;
        } else if (head == "scale") {
            plot().Scala(int(Val(arg)));
        } else if (head == "shot") {
            desktop.mainView.syncFromModel();
            // The plot window follows its models on a timer; bring it in line now.
            if (PlotSubWindow* w = desktop.plotWindows.window()) w->plotWidget().sync();
            settle();
            if (!desktop.mainView.grab().save(QString::fromStdString(arg))) rc = 1;
        } else if (head == "dxf") {
            // Inside the boundary a button's export runs in.
            bool written = false;
            runEvent([&] { written = plot().DXF_Generate(arg) == arg; });
            if (!written) rc = 1;
        } else if (head == "bmp") {
            // The name goes straight to the program, as if typed into the
            // file dialog: the dialog is the toolkit's, and under a memory
            // limit it may not open at all.
            scriptedFile = QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString();
            QMdiSubWindow* w = desktop.plotWindows.window();
            auto* b = w ? w->findChild<QAbstractButton*>("cmdSave") : nullptr;
            if (b)
                b->click();
            else
                rc = 1;
            scriptedFile.reset();
        } else if (head == "save" || head == "load") {
            // The menu's own item, as the user picks it; the name goes to the
            // program as if typed into the file dialog.
            QAction* item = desktop.mainView.binder().action(head == "save" ? "MnuSalva" : "mnuLoad");
            if (!item || arg.empty()) {
                std::fprintf(stderr, "no file for %s\n", head.c_str());
                rc = 1;
                continue;
            }
            scriptedFile = QFileInfo(QString::fromStdString(arg)).absoluteFilePath().toStdString();
            item->trigger();
            scriptedFile.reset();
        } else if (head == "text") {
            if (!saveTexts(plot(), arg)) {
                std::fprintf(stderr, "cannot write %s\n", arg.c_str());
                rc = 1;
            }
        } else if (head == "pdf") {
            plotPrinter().setOutputFormat(QPrinter::PdfFormat);
            plotPrinter().setOutputFileName(QString::fromStdString(arg));
            // Asked whether to replace it, No; the save dialog that follows names it again.
            watcher.nextFile = QFileInfo(QString::fromStdString(arg)).absoluteFilePath();
            QMdiSubWindow* w = desktop.plotWindows.window();
            auto* b = w ? w->findChild<QAbstractButton*>("cmdStampa") : nullptr;
            if (b)
                b->click();
            else
                rc = 1;
            watcher.nextFile.clear();
        } else {
            std::fprintf(stderr, "unknown step %s\n", step.c_str());
            rc = 1;
        }
        desktop.mainView.syncFromModel();
        settle();
    }
    setHost(&program.host);
    return rc;
}
