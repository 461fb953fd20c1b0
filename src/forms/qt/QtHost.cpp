/*
 * Implements the host interface for the desktop with Qt: messages, yes/no questions, file dialogs,
 * a printer setup callback, beeps, detached program launch, a busy cursor and event pumping.
 * Strings cross into Qt as UTF-8 through the helpers below, and each Qt dialog opened here is
 * parented to parent_, which setDialogParent may change. The out-of-memory box is built once by
 * prepareOutOfMemory and reused by outOfMemory, which falls back to an ordinary message when it
 * was never prepared.
 */
#include "forms/qt/QtHost.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>

namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
// An empty title falls back to the program's fixed caption.
QString caption(const std::string& title) { return title.empty() ? QStringLiteral("Tolvarine Mirror") : q(title); }
QString filterOf(const FileDialogSpec& s) { return s.filter.empty() ? QString() : q(s.filter); }
QString startPath(const FileDialogSpec& s) {
    QString dir = s.initialDir.empty() ? QString() : q(s.initialDir);
    if (s.defaultName.empty()) return dir;
    // With folder "C:/x" and name "a.csv" this gives "C:/x/a.csv"; with no folder, just "a.csv".
    return dir.isEmpty() ? q(s.defaultName) : dir + "/" + q(s.defaultName);
}
} // namespace

QtHost::QtHost(QWidget* dialogParent) : parent_(dialogParent) {}
QtHost::~QtHost() {
    // The QPointer reads null if the parent already destroyed the box, and deleting null does
    // nothing.
    delete memoryBox_.data();
}

void QtHost::message(const std::string& text, const std::string& title) {
    const ReserveLent lent;
    QMessageBox::information(parent_, caption(title), q(text));
}

bool QtHost::askYesNo(const std::string& text, const std::string& title) {
    const ReserveLent lent;
    return QMessageBox::question(parent_, caption(title), q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<std::string> QtHost::openFileDialog(const FileDialogSpec& request) {
    const ReserveLent lent;
    QString f = QFileDialog::getOpenFileName(parent_, q(request.title), startPath(request), filterOf(request));
    // An empty name means the user cancelled.
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtHost::saveFileDialog(const FileDialogSpec& request) {
    const ReserveLent lent;
    QFileDialog dlg(parent_, q(request.title), startPath(request), filterOf(request));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.defaultExt.empty()) dlg.setDefaultSuffix(q(request.defaultExt));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().first().toStdString();
}

bool QtHost::printerSetup() {
    const ReserveLent lent;
    // Without an assigned callback the setup counts as not done.
    return PrinterSetup ? PrinterSetup() : false;
}

void QtHost::beep() { QApplication::beep(); }

bool QtHost::startProgram(const std::string& path, const std::vector<std::string>& args) {
    QStringList list;
    for (auto& a : args) list << q(a);
    return QProcess::startDetached(q(path), list); // no shell between us and the program
}

void QtHost::setBusy(bool busy) {
    // Qt stacks override cursors, so each busy true must be matched by one false.
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

// User input is held back, so clicks and keys are not acted on in the middle of work.
void QtHost::processEvents() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void QtHost::prepareOutOfMemory() {
    // Repeated calls keep the first box.
    if (memoryBox_) return;
    memoryBox_ = new QMessageBox(QMessageBox::Information, caption({}), QString(), QMessageBox::Ok, parent_);
    memoryBox_->setObjectName(QStringLiteral("outOfMemoryBox"));
    // Laid out and polished now: its icon is loaded and its font resolved
    // while there is memory for them.
    memoryBox_->setText(QStringLiteral("The action was abandoned: there is not enough memory for it."));
    memoryBox_->ensurePolished();
    memoryBox_->adjustSize();
    // Its window is made now, and its face painted once (the icon, the
    // button, the glyphs of its text in the toolkit's caches): showing it
    // again later, however often, finds them made.
    memoryBox_->winId();
    (void)memoryBox_->grab();
}

void QtHost::outOfMemory(const std::string& text) {
    if (!memoryBox_) {
        // Unprepared, an ordinary message box is built now instead.
        message(text, {});
        return;
    }
    const QString t = q(text);
    // The text is set only when it changed, so the box prepared in advance is reused unchanged.
    if (memoryBox_->text() != t) memoryBox_->setText(t);
    memoryBox_->exec();
}
