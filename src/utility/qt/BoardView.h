#pragma once
// The utility board and its instruction windows on the desktop.
#include "forms/qt/Binder.h"
#include "utility/Board.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QWidget;

// A fixed-size modal window showing a form model at its designed client size.
class ModalFormDialog : public QDialog {
  public:
    ModalFormDialog(Form& form, QWidget* parent);
    Binder& binder() { return binder_; }

  private:
    Binder binder_;
};

// The board as a modal dialog: Esc presses its cancel button, the close box unloads it.
class BoardDialog : public ModalFormDialog {
  public:
    BoardDialog(frmDeclin& board, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    frmDeclin& board_;
};

// Shows an instruction window (a picture slid by its scroll bar) modally.
void showInstructionWindow(Form& window, const QImage& picture, QWidget* parent);

// Makes Tools > "Utility board" show the board modally over `parent`;
// `afterClose` runs when it closes (the main window shows what the board wrote).
void installUtilityBoardView(QWidget* parent, std::function<void()> afterClose);

// The two instruction pictures, drawn at their stated sizes.
QImage drawAzInstructions();   // 640 x 600, monochrome
QImage drawSpotInstructions(); // 570 x 600, colour
