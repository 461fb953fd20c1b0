/*
 * Builds the desktop plot window: an MDI child whose client widget owns the frmIX model, the
 * screen and printer back-ends and the binder that makes widgets from the form's controls. The
 * picture pane shows the screen back-end's image and sends presses, in twips, to the control.
 * Widgets follow the models through sync, which runs after each event, each resize, and on a 100
 * ms timer when the summed control revisions change. PlotWindows keeps at most one child window,
 * creates it on demand through the plot factory and forgets it once it has closed.
 */
#include "plot/qt/PlotWindow.h"

#include "forms/Host.h"
#include "plot/Plot.h"
#include "plot/qt/PlotPrinter.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {
// The explicit size converts the whole string, embedded null bytes included.
QString q(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
} // namespace

// --- Picture ----------------------------------------------------------------------------

PicturePane::PicturePane(PictureBackend& backend, std::function<void(QPoint)> pressed, QWidget* parent)
    : QWidget(parent), backend_(backend), pressed_(std::move(pressed)) {
    // The pane draws its area itself, so Qt does not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePane::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QImage& img = backend_.image();
    p.drawImage(e->rect().topLeft(), img, e->rect());
    // Re-arms the back-end, so the next drawing change calls onChange, and with it update(), once
    // more.
    backend_.shown();
}

void PicturePane::mousePressEvent(QMouseEvent* e) {
    if (pressed_) pressed_(e->position().toPoint());
}

// --- Window contents -----------------------------------------------------------------------

PlotWindowWidget::PlotWindowWidget(QWidget* parent) : QWidget(parent) {
    // The model starts from the printer's page (A4 when there is none), so the control's page
    // tiles match the printer.
    model_ = std::make_unique<frmIX>(plotPrinterPage());
    daZire& z = control();
    Form& f = z.form();
    screen_ = std::make_unique<PictureBackend>(f.pic("picPlot"));
    printer_ = std::make_unique<PrinterOutput>();
    // The control paints and prints through these back-ends; the destructor detaches them before
    // they go.
    z.setScreenBackend(screen_.get());
    z.setPrinterBackend(printer_.get());
    z.setPrintJob(printer_.get());
    z.SavePicture = [this](const std::string& file, std::string& why) {
        QString reason;
        const bool ok = screen_->saveBitmap(q(file), reason);
        why = reason.toStdString();
        return ok;
    };

    binder_ = std::make_unique<Binder>(f, this);
    binder_->createWidget = [this](Control& c, QWidget* parent) -> QWidget* {
        if (c.name() != "picPlot") return nullptr;
        pane_ = new PicturePane(
            *screen_,
            [this](QPoint at) {
                // A press gives the read-out of the point and picks its page tile.
                runEvent(
                    [&] { control().picPlot_MouseDown(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel); });
                sync();
            },
            parent);
        return pane_;
    };
    // The status line runs to the window's right edge; a text longer than that
    // is shortened with an ellipsis and shown whole as its tool tip.
    binder_->afterApply = [this](const Control& c, QWidget* w) {
        if (c.name() != "p_mess") return;
        auto* l = static_cast<QLabel*>(w);
        // At least one pixel, so a label lying past the right edge still gets a valid width; e.g.
        // window 800 and label at x 120 give room 680, and the text is elided to 680 less both
        // margins and 4.
        const int room = std::max(1, width() - l->x());
        l->resize(room, l->height());
        const QString full = q(c.Caption);
        const QString shown = l->fontMetrics().elidedText(full, Qt::ElideRight, room - 2 * l->margin() - 4);
        if (shown == full) return;
        l->setText(shown);
        l->setToolTip(full);
    };
    binder_->buildWidgets(this);
    // The picture lies under the toolbar it scrolls beneath; panels float over it.
    pane_->lower();
    for (const char* name : {"picHead",  "cmbScala",   "lblScala",      "cmdInvX",   "cmdInvY", "cmdAssi",
                             "cmdDim",   "CmdGriglia", "cmdPulisci",    "cmdStampa", "cmdDxf",  "cmdSave",
                             "lblDim",   "lblDimVal",  "Label1",        "lblXYval",  "p_mess",  "HScroll1",
                             "VScroll1", "PicAssi",    "picDimensioni", "picPrint"})
        if (QWidget* w = binder_->widget(name)) w->raise();
    corner_ = new QWidget(this);
    corner_->setAutoFillBackground(true);
    corner_->raise();
    // Set after the widgets are built; a change in the image only schedules a repaint of the pane.
    screen_->onChange = [this] {
        if (pane_) pane_->update();
    };

    // Form_Load runs first, so the toolbar is fitted to captions in the loaded language.
    runEvent([this] { model_->Form_Load(); });
    // The toolbar in the words of the language loaded: each button and label
    // as wide as its caption needs in this font, at least as the model has it.
    control().fitToolbar([this](const Control& c) -> double {
        QWidget* w = binder_->widget(c.name());
        if (!w) return 0;
        int pad = 4;
        if (c.kind() == ControlKind::CommandButton) {
            const QStyle* st = w->style();
            // A button's padding is its margin, both frames and 2, at least 8 px; e.g. margin 6
            // and frame 2 give 12.
            pad = std::max(8, st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                                  2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w) + 2);
        }
        return double(w->fontMetrics().horizontalAdvance(q(c.Caption)) + pad) * kTwipsPerPixel;
    });
    // Engines and dialogs change the control's models from other windows'
    // events; the widgets follow them shortly after.
    follow_.setInterval(100);
    connect(&follow_, &QTimer::timeout, this, [this] { syncIfChanged(); });
    follow_.start();
    sync();
}

PlotWindowWidget::~PlotWindowWidget() {
    // The control must not paint through back-ends that are going away.
    control().setScreenBackend(nullptr);
    control().setPrinterBackend(nullptr);
    control().setPrintJob(nullptr);
    control().form().AfterEvent = nullptr;
    follow_.stop();
    // Widgets hold references into the models; they go first.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    pane_ = nullptr;
    corner_ = nullptr;
}

void PlotWindowWidget::sync() {
    runUpdate([this] { syncWidgets(); });
}

void PlotWindowWidget::syncWidgets() {
    binder_->sync();
    const Control& v = control().form().get("VScroll1");
    const Control& h = control().form().get("HScroll1");
    corner_->setGeometry(twipsToPixels(v.Left), twipsToPixels(h.Top), twipsToPixels(v.Width),
                         twipsToPixels(h.Height));
    // The sum of every control's revision is the cheap change mark that syncIfChanged compares
    // against.
    uint64_t r = 0;
    for (auto& c : control().form().controls()) r += c->revision();
    seen_ = r;
}

void PlotWindowWidget::syncIfChanged() {
    uint64_t r = 0;
    for (auto& c : control().form().controls()) r += c->revision();
    if (r != seen_) sync();
}

void PlotWindowWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The new size goes to the model in twips before the widgets are laid out again.
    runEvent([this] { model_->Form_Resize(width() * kTwipsPerPixel, height() * kTwipsPerPixel); });
    sync();
}

// --- MDI child -------------------------------------------------------------------------

PlotSubWindow::PlotSubWindow(QWidget* parent) : QMdiSubWindow(parent) {
    widget_ = new PlotWindowWidget;
    widget_->setObjectName(QStringLiteral("daZire1"));
    setWidget(widget_);
    setObjectName(QStringLiteral("frmIX"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void PlotSubWindow::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    // Form_Unload may set cancel, which keeps the window open.
    runEvent([&] { widget_->model().Form_Unload(cancel); });
    if (cancel) {
        e->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(e);
    // closed is reported only when the close was accepted; PlotWindows then drops its pointer.
    if (e->isAccepted() && closed) closed();
}

// --- The program's plot window ---------------------------------------------------------

PlotWindows::PlotWindows(QMdiArea* area) : area_(area) {
    // Every plot() call goes through control(), which creates the window when there is none.
    setPlotFactory([this]() -> daZire& { return control(); });
}

PlotWindows::~PlotWindows() {
    setPlotFactory(nullptr);
}

daZire& PlotWindows::control() {
    if (!window_) load();
    return window_->plotWidget().control();
}

void PlotWindows::load() {
    if (window_) return;
    auto* w = new PlotSubWindow;
    // The window deletes itself on close; the QPointer would clear too, and this callback clears
    // it at once.
    w->closed = [this] { window_ = nullptr; };
    area_->addSubWindow(w);
    QSize size = area_->viewport()->size();
    // A viewport smaller than 300 by 200 falls back to 960 by 660.
    if (size.width() < 300 || size.height() < 200) size = QSize(960, 660);
    w->resize(size);
    window_ = w;
    w->show();
}

bool PlotWindows::unload() {
    if (!window_) return true;
    // close() runs closeEvent, where Form_Unload can refuse and leave the window open.
    return window_->close();
}

std::string PlotWindows::caption() const {
    return window_ ? window_->plotWidget().model().Caption : std::string();
}

void PlotWindows::setCaption(const std::string& caption) {
    if (!window_) return;
    window_->plotWidget().model().Caption = caption;
    window_->setWindowTitle(q(caption));
}
