#pragma once
// Turns control models into Qt widgets and keeps the two in step. User actions
// go to the model (which raises the handler once); model changes reach the
// widgets under a signal blocker, so nothing is raised a second time by Qt.
#include "forms/Controls.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;

// 1440 twips per inch; 15 twips per pixel at 96 dpi.
constexpr double kTwipsPerPixel = 15.0;
inline int twipsToPixels(double twips, double perPixel = kTwipsPerPixel) {
    return int(twips / perPixel + (twips >= 0 ? 0.5 : -0.5));
}

class Binder : public QObject {
  public:
    explicit Binder(Form& form, QObject* parent = nullptr);
    ~Binder() override;

    // Twips per pixel of the form's layout, across and down; set before buildWidgets.
    double twipsPerPixelX = kTwipsPerPixel, twipsPerPixelY = kTwipsPerPixel;

    // Creates the widgets of every non-menu control; controls with a Container
    // go into the frame of that name, the rest into `parent`.
    void buildWidgets(QWidget* parent);
    // Creates the menus (MenuItem controls) on the menu bar.
    void buildMenus(QMenuBar* bar);
    // Brings every widget in line with its model (cheap: only changed
    // controls), inside the event boundary; then every other window's widgets
    // whose models changed, since one form's event may write another's boxes
    // (the utility board writes the main panel's).
    void sync();
    QWidget* widget(const std::string& name) const;
    // Makes the widget of a picture or frame that needs more than the plain one
    // (the plot's picture); returning nullptr leaves the plain widget. Set before
    // buildWidgets.
    std::function<QWidget*(Control& c, QWidget* parent)> createWidget;
    // Runs after a widget has been brought in line with its model, for what a
    // window shows beyond the model (a place, a shortened text).
    std::function<void(const Control& c, QWidget* w)> afterApply;
    QAction* action(const std::string& name) const;

  protected:
    // Forwards the toolkit's focus changes to the form's focus owner.
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void syncWidgets();
    // The sum of the form's control revisions: it moves whenever a control changes.
    uint64_t formRevision() const;
    void followFocus(QObject* watched, QEvent* e);
    void apply(Control& c, QWidget* w);
    void applyTabOrder();
    Form& form_;
    std::map<const QObject*, Control*> controlOf_;
    std::map<const Control*, uint64_t> appliedSelection_;
    uint64_t appliedFocusRequest_ = 0;
    uint64_t syncedRevision_ = 0;
    std::map<const Control*, QWidget*> widgets_;
    std::map<const Control*, QAction*> actions_;
    std::map<const Control*, QMenu*> menus_;
};

// Qt colour from a program colour (R + 256 G + 65536 B).
QColor toQColor(int32_t rgb);
