#pragma once
// The plot window on the desktop: frmIX with its control daZire1 as a child
// window of the main window's MDI area.
#include "forms/qt/Binder.h"
#include "plot/PlotWindow.h"
#include "plot/qt/PainterBackend.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

class QMdiArea;

// The picture picPlot: shows the screen image and reports mouse presses.
class PicturePane : public QWidget {
  public:
    PicturePane(PictureBackend& backend, std::function<void(QPoint)> pressed, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

  private:
    PictureBackend& backend_;
    std::function<void(QPoint)> pressed_;
};

// The window's client area: the toolbar, panels, scroll bars and picture of
// daZire1, kept in step with their models.
class PlotWindowWidget : public QWidget {
  public:
    explicit PlotWindowWidget(QWidget* parent = nullptr);
    ~PlotWindowWidget() override;

    frmIX& model() { return *model_; }
    daZire& control() { return model_->daZire1; }
    Binder& binder() { return *binder_; }
    PictureBackend& picture() { return *screen_; }
    QWidget* pictureWidget() const { return pane_; }
    // Brings the widgets in line with the models now.
    void sync();

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    void syncWidgets();
    void syncIfChanged();
    std::unique_ptr<frmIX> model_;
    std::unique_ptr<PictureBackend> screen_;
    std::unique_ptr<PrinterOutput> printer_;
    std::unique_ptr<Binder> binder_;
    PicturePane* pane_ = nullptr;
    QWidget* corner_ = nullptr; // covers the picture between the two scroll bars
    QTimer follow_;
    uint64_t seen_ = 0;
};

// The MDI child window; closing it asks first while a project file is open.
class PlotSubWindow : public QMdiSubWindow {
  public:
    explicit PlotSubWindow(QWidget* parent = nullptr);
    PlotWindowWidget& plotWidget() { return *widget_; }
    // Called when the window has agreed to close.
    std::function<void()> closed;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    PlotWindowWidget* widget_;
};

// The one plot window of the program inside `area`: plot() creates it on
// first use and again after the user closed it.
class PlotWindows {
  public:
    explicit PlotWindows(QMdiArea* area); // installs the plot() factory
    ~PlotWindows();
    PlotWindows(const PlotWindows&) = delete;
    PlotWindows& operator=(const PlotWindows&) = delete;

    // The control of the window, which is created and shown when there is none.
    daZire& control();
    // The window, or nullptr while there is none.
    PlotSubWindow* window() const { return window_; }
    // Creates and shows the window when there is none (a fresh, empty control).
    void load();
    // Closes the window, asking first while a project file is open; false
    // when the user kept it.
    bool unload();
    std::string caption() const;
    void setCaption(const std::string& caption);

  private:
    QMdiArea* area_;
    QPointer<PlotSubWindow> window_;
};
