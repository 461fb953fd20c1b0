#pragma once
// Desktop windows for form models: the main window with its panel and menus,
// modal dialogs and the splash.
#include "forms/qt/Binder.h"

#include <QDialog>
#include <QMainWindow>

class MDIForm1;
class QMdiArea;
class QScrollBar;
class QWheelEvent;
class QWidget;

// The main window: menus, the left column (strips, scroll bar, scrolling
// panel) and the area that holds the plot window.
class MainWindowView : public QMainWindow {
  public:
    // The panel is laid out half as wide again as its twips: room for the
    // longest default values in the panel's own face and size.
    static constexpr double kPanelTwipsPerPixelX = 10.0;

    explicit MainWindowView(MDIForm1& form);
    QMdiArea* mdiArea() const { return mdi_; }
    Binder& binder() { return binder_; }
    void syncFromModel();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // Keeps the "S" box clear of the Analemma box in the layouts that show both.
    void placeSectionBox(const Control& c, QWidget* w);
    // Moves the panel's scroll bar by one wheel turn.
    void scrollPanel(const QWheelEvent& turn, QScrollBar& bar);
    MDIForm1& form_;
    Binder binder_;
    QMdiArea* mdi_;
    QWidget* column_;
    double wheelRest_ = 0; // twips of a fine wheel's turns not moved yet
};

// A modal dialog showing a form model; the model's Close ends it.
class FormDialog : public QDialog {
  public:
    FormDialog(Form& form, QWidget* parent);
    Binder& binder() { return binder_; }

  private:
    Form& form_;
    Binder binder_;
};

// The splash: the drawn sundial, the product name and the release.
class SplashView : public QWidget {
  public:
    explicit SplashView(Form& splash);

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    Form& form_;
};
