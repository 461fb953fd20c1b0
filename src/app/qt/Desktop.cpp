#include "app/qt/Desktop.h"

#include "app/AppLinks.h"
#include "app/Dialogs.h"
#include "persist/Dictionary.h"

#include "app/qt/Artwork.h"
#include "common/Numbers.h"
#include "utility/qt/BoardView.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QCoreApplication>
#include <QMdiArea>
#include <QThreadPool>

#include <malloc.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

Desktop::Desktop() : mainView(mainModel), splashView(splashModel), plotWindows(mainView.mdiArea()) {
    setMainForm(&mainModel);
    AppLinks& l = links();
    l.showWindow = [this](Form& f) {
        f.Visible = true;
        if (&f == &mainModel) {
            mainView.syncFromModel();
            mainView.show();
        } else if (&f == &splashModel) {
            splashView.show();
            splashView.repaint();
        }
    };
    l.closeWindow = [this](Form& f) {
        f.Visible = false;
        if (&f == &splashModel) splashView.close();
    };
    l.endProgram = [] { QCoreApplication::exit(0); };
    l.ShowOptionsDialog = [this] { showOptions(); };
    l.ShowAboutBox = [this] { showAbout(); };
    // The board writes into the panel's boxes; show them once it closes.
    installUtilityBoardView(&mainView, [this] { mainView.syncFromModel(); });

    // The plot window lives in the main window's MDI area; plot() makes it on
    // first use and again after the user closed it.
    frmIX::applicationTitle() = kAppTitle;
    frmIX::translator() = [](const std::string& s) { return Traduci(s); };
    l.plotWindow.load = [this] { plotWindows.load(); };
    l.plotWindow.unload = [this] { return plotWindows.unload(); };
    l.plotWindow.caption = [this] { return plotWindows.caption(); };
    l.plotWindow.setCaption = [this](const std::string& c) { plotWindows.setCaption(c); };
}

Desktop::~Desktop() {
    utilityBoardPresenter() = nullptr;
    resetLinks();
    setMainForm(nullptr);
}

void Desktop::start() {
    Main(mainModel, splashModel);
    mainView.syncFromModel();
}

void Desktop::showOptions() {
    OptionsDialog model;
    FormDialog dlg(model, &mainView);
    model.Close = [&] { dlg.accept(); };
    model.Form_Load();
    dlg.binder().sync();
    dlg.exec();
}

void Desktop::showAbout() {
    AboutBox model;
    FormDialog dlg(model, &mainView);
    model.Close = [&] { dlg.accept(); };
    model.ShowSplash = [] {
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
    if (QWidget* pic = dlg.binder().widget("picIcon")) {
        auto* icon = new QLabel(pic);
        icon->setPixmap(drawSundialPicture(pic->width()));
    }
    if (QWidget* title = dlg.binder().widget("lblTitle")) {
        QFont f = title->font();
        f.setPointSize(f.pointSize() + 6);
        f.setBold(true);
        title->setFont(f);
    }
    dlg.exec();
}

namespace {
// Whether the system gives a thread now (with a stack of `stackBytes`, or its
// default for 0): it says so at once, where the toolkit would wait for one.
bool aThreadStarts(size_t stackBytes) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    if (stackBytes != 0) pthread_attr_setstacksize(&attr, stackBytes);
    pthread_t probe;
    const int made = pthread_create(&probe, &attr, [](void*) -> void* { return nullptr; }, nullptr);
    pthread_attr_destroy(&attr);
    if (made != 0) return false;
    pthread_join(probe, nullptr);
    return true;
}

// The toolkit splits large fills and image conversions among the threads of
// its global pool and waits for them; a thread it cannot start, when memory
// is short, would leave it waiting for ever. So the pool gets its one thread
// now, with a small stack, and keeps it.
void keepPaintingThread() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->setStackSize(1 << 20);
    // A thread the system cannot give is said at once by the system itself;
    // the toolkit would only leave its task queued. Once one can be made, the
    // wait below bounds a hang, not a slow start on a busy machine.
    if (!aThreadStarts(1 << 20)) throw std::bad_alloc();
    pool->start([] {});
    if (!pool->waitForDone(600000)) throw std::bad_alloc();
}
} // namespace

void prepareApplication() {
    keepPaintingThread();
    QApplication::setApplicationName(kAppTitle);
    QApplication::setWindowIcon(applicationIcon());
    // Texts written on the plot follow the user's number format; files never do.
    setLocaleDecimalSeparator(QLocale().decimalPoint().at(0).toLatin1());
}

void limitHeapAreas() {
    // One heap for every thread: the program draws on one thread, and the
    // others allocate little.
#ifdef M_ARENA_MAX
    mallopt(M_ARENA_MAX, 1);
#endif
    // What the heap frees stays in it for the program's next allocations:
    // the memory an action keeps back is given back when the action ends and
    // taken again when the next one starts, from the same room, which the
    // system would otherwise take back in between and may not give again.
    // (Large blocks still go back to the system as soon as they are freed.)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

const char* const kCannotStartText = "Tolvarine Mirror cannot start: there is not enough memory.\n";

namespace {
std::terminate_handler gTerminateBeforeStart = nullptr;

// Memory running out inside the toolkit's own code during start-up (where an
// exception may not pass) ends the program there; it ends with the line
// start-up promises instead of an abort.
[[noreturn]] void endStartupShortOfMemory() {
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            std::fputs(kCannotStartText, stderr);
            std::_Exit(kCannotStart);
        } catch (...) {
        }
    }
    if (gTerminateBeforeStart) gTerminateBeforeStart();
    std::abort();
}
} // namespace

bool watchStartupMemory() {
    gTerminateBeforeStart = std::set_terminate(endStartupShortOfMemory);
    // The toolkit starts threads of its own while it opens the display and
    // waits for them; one it cannot start (no room for its stack) would
    // leave it waiting for ever. A thread started here first tells.
    if (aThreadStarts(0)) return true;
    std::fputs(kCannotStartText, stderr);
    return false;
}

std::unique_ptr<DesktopProgram> startDesktopProgram() {
    StartupScope starting;
    try {
        prepareApplication();
        // The main window's menu bar starts the toolkit's message-bus thread
        // and waits for it; one the system cannot give now would leave it
        // waiting for ever.
        if (!aThreadStarts(0)) throw std::bad_alloc();
        auto program = std::make_unique<DesktopProgram>();
        program->desktop.start();
        // The windows' first painting is start-up's too: the toolkit's own
        // painting throws when it has no room for the window's picture, and
        // what it has left half done cannot be taken down in order.
        try {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        } catch (const std::bad_alloc&) {
            std::fputs(kCannotStartText, stderr);
            std::_Exit(kCannotStart);
        }
        if (gTerminateBeforeStart) std::set_terminate(gTerminateBeforeStart);
        return program;
    } catch (const std::bad_alloc&) {
        // Written as it stands: the error stream has no buffer to allocate.
        std::fputs(kCannotStartText, stderr);
        return nullptr;
    }
}
