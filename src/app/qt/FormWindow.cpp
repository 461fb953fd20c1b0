#include "app/qt/FormWindow.h"

#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/qt/Artwork.h"
#include "forms/Host.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
QString q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
constexpr int kColumnTwips = 2295;
} // namespace

MainWindowView::MainWindowView(MDIForm1& form) : form_(form), binder_(form, this) {
    setObjectName("MDIForm1");
    setWindowIcon(applicationIcon());
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    column_ = new QWidget(central);
    column_->setObjectName("leftColumn");
    binder_.twipsPerPixelX = kPanelTwipsPerPixelX;
    column_->setFixedWidth(twipsToPixels(kColumnTwips, kPanelTwipsPerPixelX) + 4);
    // The panel is laid out in twips for a small dialog font; keep its texts inside their boxes.
    QFont small = column_->font();
    small.setFamily("DejaVu Sans");
    small.setStretch(QFont::Condensed);
    small.setPixelSize(11);
    column_->setFont(small);
    mdi_ = new QMdiArea(central);
    mdi_->setObjectName("mdiArea");
    mdi_->setBackground(QColor(128, 128, 128));
    column_->installEventFilter(this);
    layout->addWidget(column_);
    layout->addWidget(mdi_, 1);
    setCentralWidget(central);
    // The inclination frame, where a layout shows it, reaches down over the
    // "Auxiliary panel" strip: the strip then stands just below the frame,
    // in rows that those layouts leave empty.
    binder_.afterApply = [this](const Control& c, QWidget* w) {
        if (c.name() == "Ck_Section") return placeSectionBox(c, w);
        if (c.name() != "lblQuadroAusiliario") return;
        const Control& frame = form_.get("FrameInclination");
        const double frameBottom = frame.Top + frame.Height;
        if (frame.Visible && c.Top < frameBottom && c.Top + c.Height > frame.Top)
            w->move(w->x(), twipsToPixels(frameBottom, binder_.twipsPerPixelY));
    };
    binder_.buildMenus(menuBar());
    binder_.buildWidgets(column_);
    if (QWidget* bar = binder_.widget("VScroll1")) bar->installEventFilter(this);
    // The strips with Run, Data and "!" stay above the panel scrolled beneath them.
    for (const char* strip : {"Picture2", "Picture3"})
        if (QWidget* w = binder_.widget(strip)) {
            w->setAutoFillBackground(true);
            w->raise();
        }
    resize(1200, 820);
    syncFromModel();
}

void MainWindowView::placeSectionBox(const Control& c, QWidget* w) {
    // The Analemma box begins a few pixels right of the "S" box and, made
    // later, lies over S's tick box. Where both show, S stands just left of
    // the Analemma box, as narrow as its tick box and letter need: in the
    // room the L box leaves after its letter.
    const Control& analemma = form_.get("ck_Lemniscate");
    const int analemmaLeft = twipsToPixels(analemma.Left, binder_.twipsPerPixelX);
    const bool sameRow = analemma.Top < c.Top + c.Height && c.Top < analemma.Top + analemma.Height;
    if (!analemma.Visible || !sameRow || w->x() + w->width() <= analemmaLeft) return;
    const int width = std::min(w->width(), w->sizeHint().width());
    w->setGeometry(analemmaLeft - width - 3, w->y(), width, w->height());
}

void MainWindowView::syncFromModel() {
    runUpdate([this] {
        setWindowTitle(q(form_.Caption));
        binder_.sync();
    });
}

void MainWindowView::scrollPanel(const QWheelEvent& turn, QScrollBar& bar) {
    // The desktop's step: its wheel setting in lines of the panel's text a
    // notch (a finer wheel sends a part of a notch), or a touchpad's pixels.
    const double twipsPerPixel = binder_.twipsPerPixelY;
    double twips = 0;
    if (!turn.pixelDelta().isNull()) {
        twips = -turn.pixelDelta().y() * twipsPerPixel;
    } else {
        const double lineTwips = QFontMetrics(column_->font()).lineSpacing() * twipsPerPixel;
        twips = -turn.angleDelta().y() / 120.0 * QApplication::wheelScrollLines() * lineTwips;
    }
    // Parts of a twip add up over the turns of a fine wheel.
    wheelRest_ += twips;
    const int step = int(wheelRest_);
    wheelRest_ -= step;
    if (step == 0) return;
    const int to = std::clamp(bar.value() + step, bar.minimum(), bar.maximum());
    if (to == bar.value()) wheelRest_ = 0;
    bar.setValue(to);
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* e) {
    // The left column spans the window's inner height: that is the height the
    // window model fits its scroll bar and panel column to.
    if (watched == column_ && e->type() == QEvent::Resize) {
        const double clientTwips = column_->height() * kTwipsPerPixel;
        runEvent([&] { form_.MDIForm_Resize(clientTwips); });
        binder_.sync();
    }
    // The wheel scrolls the panel wherever the pointer stands over the left
    // column: a wheel turn that no control there takes (a list does) reaches
    // the column; one over the panel's scroll bar is caught before the bar
    // moves by its own small step.
    if (e->type() == QEvent::Wheel && (watched == column_ || watched == binder_.widget("VScroll1"))) {
        auto* bar = qobject_cast<QScrollBar*>(binder_.widget("VScroll1"));
        if (bar && bar->isVisible() && bar->isEnabled()) {
            scrollPanel(*static_cast<QWheelEvent*>(e), *bar);
            e->accept();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

FormDialog::FormDialog(Form& form, QWidget* parent) : QDialog(parent), form_(form), binder_(form, this) {
    setObjectName(q(form.name()));
    setWindowTitle(q(form.Caption));
    setModal(true);
    binder_.buildWidgets(this);
    setFixedSize(std::max(200, twipsToPixels(form.Width)), std::max(120, twipsToPixels(form.Height)));
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

SplashView::SplashView(Form& splash) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), form_(splash) {
    setObjectName("frmSplash");
    setFixedSize(460, 300);
    setWindowIcon(applicationIcon());
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void SplashView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(250, 246, 236));
    p.setPen(QPen(QColor(110, 88, 55), 2));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    p.drawPixmap(20, 30, drawSundialPicture(240));
    auto caption = [&](const char* name) {
        return form_.has(name) ? q(form_.get(name).Caption) : QString();
    };
    QFont f = font();
    f.setPointSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(60, 45, 25));
    p.drawText(QRect(270, 90, 180, 80), Qt::AlignLeft | Qt::TextWordWrap, caption("lblProductName"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(270, 190, 180, 30), Qt::AlignLeft, caption("lblVersion"));
}

void SplashView::keyPressEvent(QKeyEvent*) {
    if (auto* s = dynamic_cast<frmSplash*>(&form_)) runEvent([&] { s->Form_KeyPress(); });
}

void SplashView::mousePressEvent(QMouseEvent*) {
    if (auto* s = dynamic_cast<frmSplash*>(&form_)) runEvent([&] { s->Frame1_Click(); });
}
