// The memory reserve of an action is given back while the toolkit shows a
// dialog the action opened, and taken again once it is closed.
#include "forms/Host.h"
#include "forms/qt/QtHost.h"
#include "plot/qt/PlotPrinter.h"

#include "support/QtTestApp.h"

#include <QDialog>
#include <QEvent>
#include <QPrinter>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Notes, for each dialog window shown, whether the reserve was held then, and
// closes it as a user cancelling it would.
class DialogWatch : public QObject {
  public:
    DialogWatch() { testApp().installEventFilter(this); }
    ~DialogWatch() override { testApp().removeEventFilter(this); }
    struct Shown {
        std::string kind;
        bool reserveHeld;
    };
    std::vector<Shown> shown;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(object);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow()) {
            shown.push_back({dialog->metaObject()->className(), memoryReserveHeld()});
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return false;
    }
};

TEST(ReserveAroundDialogs, GivenBackWhileADialogOfAnActionIsUp) {
    testApp();
    QtHost host;
    host.PrinterSetup = [] { return plotPrinterSetup(nullptr); };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const FileDialogSpec files{"Open", "", "sun", "Projects (*.sun)", ""};
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"message", [&] { host.message("A message.", "Title"); }},
        {"yes or no", [&] { (void)host.askYesNo("Go on?", "Title"); }},
        {"open a file", [&] { (void)host.openFileDialog(files); }},
        {"save a file", [&] { (void)host.saveFileDialog(files); }},
        {"printer setup", [&] { (void)host.printerSetup(); }},
        {"where to print", [&] { (void)plotPrintTargetChooser()(printer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogWatch watch;
        bool heldBefore = false, heldAfter = false;
        EXPECT_TRUE(runEvent([&] {
            heldBefore = memoryReserveHeld();
            c.open();
            heldAfter = memoryReserveHeld();
        }));
        EXPECT_TRUE(heldBefore); // the action holds it
        ASSERT_FALSE(watch.shown.empty()) << "no dialog was shown";
        for (const auto& s : watch.shown) EXPECT_FALSE(s.reserveHeld) << s.kind;
        EXPECT_TRUE(heldAfter); // taken again for the rest of the action
        EXPECT_FALSE(memoryReserveHeld()); // and given back when it ends
    }
}
} // namespace
