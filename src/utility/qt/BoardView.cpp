#include "utility/qt/BoardView.h"

#include "app/Dialogs.h"
#include "forms/Host.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <memory>
#include <new>

ModalFormDialog::ModalFormDialog(Form& form, QWidget* parent) : QDialog(parent), binder_(form, this) {
    setObjectName(QString::fromStdString(form.name()));
    setWindowTitle(QString::fromUtf8(form.Caption.c_str()));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // The board is laid out in twips for a small dialog font, as the main panel is.
    QFont small = font();
    small.setFamily("DejaVu Sans");
    small.setStretch(QFont::Condensed);
    small.setPixelSize(11);
    setFont(small);
    binder_.buildWidgets(this);
    setFixedSize(twipsToPixels(form.Width), twipsToPixels(form.Height));
    if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

BoardDialog::BoardDialog(frmDeclin& board, QWidget* parent) : ModalFormDialog(board, parent), board_(board) {
    // The sign buttons carry a larger face than the rest of the board.
    for (const char* n : {"cmdSign(0)", "cmdSign(1)"}) {
        if (QWidget* w = binder().widget(n)) {
            QFont f = w->font();
            f.setPointSizeF(9.75);
            f.setBold(true);
            w->setFont(f);
        }
    }
}

void BoardDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        runEvent([&] { board_.pressEscape(); });
        return;
    }
    // Enter presses the focused button; the board has no default button, so
    // elsewhere it does nothing.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) b->click();
        return;
    }
    ModalFormDialog::keyPressEvent(e);
}

void BoardDialog::closeEvent(QCloseEvent* e) {
    board_.Visible = false;
    ModalFormDialog::closeEvent(e);
}

void showInstructionWindow(Form& window, const QImage& picture, QWidget* parent) {
    ModalFormDialog dlg(window, parent);
    if (QWidget* image = dlg.binder().widget("Image1")) {
        auto* label = new QLabel(image);
        label->setObjectName("Image1Picture");
        label->setPixmap(QPixmap::fromImage(picture));
        label->setGeometry(0, 0, picture.width(), picture.height());
        image->lower(); // the scroll bar stays on top of the picture
    }
    window.Visible = true;
    dlg.binder().sync();
    dlg.exec();
    window.Visible = false;
}

void installUtilityBoardView(QWidget* parent, std::function<void()> afterClose) {
    utilityBoardPresenter() = [parent, afterClose](frmDeclin& board) {
        // Built and shown with the reserve given back: the toolkit makes the
        // board's window with that room. A window it could not make is said
        // as memory running out, not left unseen with its loop waiting.
        std::unique_ptr<BoardDialog> made;
        {
            const ReserveLent lent;
            made = std::make_unique<BoardDialog>(board, parent);
            board.Visible = true;
            made->binder().sync();
            made->show();
            const QWindow* window = made->windowHandle();
            if (!made->isVisible() || !window || !window->handle()) {
                board.Visible = false;
                throw std::bad_alloc();
            }
        }
        BoardDialog& dlg = *made;
        board.Close = [&dlg] { dlg.accept(); };
        board.ShowModal = [&dlg](Form& f) { showInstructionWindow(f, drawAzInstructions(), &dlg); };
        board.ShowInfoMirror = [&dlg] {
            InfoMirrorWindow mirror;
            showInstructionWindow(mirror, drawSpotInstructions(), &dlg);
        };
        dlg.exec();
        board.Visible = false;
        board.Close = nullptr;
        if (afterClose) afterClose();
    };
}
