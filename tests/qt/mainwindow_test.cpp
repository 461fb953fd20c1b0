#include "QtFixture.h"

#include "app/InputPanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
const char* qtClassFor(ControlKind k) {
    switch (k) {
    case ControlKind::TextBox: return "QLineEdit";
    case ControlKind::CheckBox: return "QCheckBox";
    case ControlKind::OptionButton: return "QRadioButton";
    case ControlKind::CommandButton: return "QPushButton";
    case ControlKind::Label: return "QLabel";
    case ControlKind::Frame: return "QGroupBox";
    case ControlKind::ComboBox: return "QComboBox";
    default: return "QWidget";
    }
}

TEST_F(QtProgram, EveryPanelControlIsAWidgetOfItsKindAtItsPlace) {
    for (const auto& s : inputPanelRows()) {
        QWidget* w = find<QWidget>(s.name);
        ASSERT_NE(w, nullptr) << s.name;
        EXPECT_TRUE(w->inherits(qtClassFor(s.kind))) << s.name << " is a " << w->metaObject()->className();
        auto px = [](double twips) { return twipsToPixels(twips, MainWindowView::kPanelTwipsPerPixelX); };
        EXPECT_EQ(w->geometry(), QRect(px(s.left), twipsToPixels(s.top), std::max(1, px(s.width)),
                                       std::max(1, twipsToPixels(s.height))))
            << s.name;
        EXPECT_EQ(w->isVisibleTo(view) || !s.visible, true) << s.name;
        EXPECT_EQ(w->toolTip().toStdString(), s.toolTip ? s.toolTip : "") << s.name;
    }
    EXPECT_EQ(find<QCheckBox>("ck_Lemniscate")->text(), "         Analemma ");
    EXPECT_EQ(find<QLineEdit>("txtLAT")->text(), "45.7438");
    EXPECT_TRUE(find<QRadioButton>("Optconcave")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("Optconcave")->autoExclusive());
    EXPECT_NE(find<QPushButton>("cmdRun"), nullptr);
    EXPECT_NE(find<QPushButton>("cmdSave"), nullptr);
}

TEST_F(QtProgram, TypingGoesThroughTheKeyFilter) {
    auto* e = find<QLineEdit>("txtLAT");
    e->clear();
    model->txt("txtLAT").setText("");
    e->setFocus();
    for (const char* k : {"-", "1", "2", ",", "5", "+"}) QTest::keyClicks(e, k);
    EXPECT_EQ(e->text(), "-12.5");
    EXPECT_EQ(model->txt("txtLAT").Text(), "-12.5");
    EXPECT_EQ(host.beeps, 1);
}

// The clipboard and undo shortcuts reach a filtered box; every paste (the
// shortcut, the context menu's Paste) passes the filter like typing.
TEST_F(QtProgram, ShortcutsReachAFilteredBoxAndPastesAreFiltered) {
    auto* e = find<QLineEdit>("txtLAT");
    TextBox& m = model->txt("txtLAT");
    QClipboard* clip = QGuiApplication::clipboard();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText(), "45.7438");
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), "45.7438");
    QTest::keyClicks(e, "-7");
    EXPECT_EQ(e->text(), "-7");
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "45.7438");
    EXPECT_EQ(m.Text(), "45.7438");
    // A second point and a minus not first are refused, typed or pasted.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, "-12.5.3-");
    EXPECT_EQ(e->text(), "-12.53");
    clip->setText("9.8.7-x");
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), "-12.53987");
    EXPECT_EQ(m.Text(), "-12.53987");
    EXPECT_EQ(e->cursorPosition(), 9);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), "-12.53987");
    EXPECT_EQ(e->text(), "");
    EXPECT_EQ(m.Text(), "");
    EXPECT_EQ(host.beeps, 2 + 4);
    // The context menu's Paste.
    clip->setText("4,5,6");
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(e, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMenu*>(w); candidate && candidate->isVisible()) menu = candidate;
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(e->text(), "4.56");
    EXPECT_EQ(m.Text(), "4.56");
}

TEST_F(QtProgram, FrameBoxDrawsOnceAndClearsItself) {
    daZire& z = plot();
    const size_t before = z.ShapeRecords().size();
    auto* box = find<QCheckBox>("ckFrame");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(model->chk("ckFrame").Value(), 0);
    ASSERT_EQ(z.ShapeRecords().size(), before + 1);
    EXPECT_EQ(z.layerName(z.ShapeRecords().back().layer), "Quadro");
}

TEST_F(QtProgram, OptionPLeavesItsWholeGroupEmpty) {
    auto* p = find<QRadioButton>("Option_P");
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(6, p->height() / 2));
    for (const char* n : {"Optconcave", "OptConvex", "Option_P"}) {
        EXPECT_FALSE(find<QRadioButton>(n)->isChecked()) << n;
        EXPECT_FALSE(model->opt(n).Value()) << n;
    }
}

TEST_F(QtProgram, ChoosingADialTypeLaysOutThePanelAsTheModelSays) {
    for (const char* item : {"mnuUni", "mnuDia", "mnuMirror", "mnuCCs", "mnuVertSph"}) {
        QAction* a = view->binder().action(item);
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
        EXPECT_TRUE(model->mnu(item).Checked) << item;
        EXPECT_TRUE(a->isChecked()) << item;
        for (const auto& c : model->controls()) {
            if (c->kind() == ControlKind::MenuItem) continue;
            QWidget* w = view->binder().widget(c->name());
            ASSERT_NE(w, nullptr) << c->name();
            EXPECT_EQ(!w->isHidden(), c->Visible) << item << " " << c->name();
            EXPECT_EQ(w->isEnabled() || !c->Enabled, true) << item << " " << c->name();
        }
    }
}

TEST_F(QtProgram, MenusCarryTheirCaptions) {
    QStringList titles;
    for (QAction* a : view->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"File", "Types of sundials", "Tools", "?", "Language"}));
    EXPECT_TRUE(view->binder().action("mnuVertSph")->isChecked());
}
} // namespace

namespace {
// A box shows its value whole when showing it from its start or from its end
// gives the same picture: otherwise the box scrolls its text to the end.
bool showsWhole(QLineEdit* e) {
    e->setCursorPosition(0);
    const QImage start = e->grab().toImage();
    e->setCursorPosition(int(e->text().size()));
    const QImage end = e->grab().toImage();
    return start == end;
}

TEST_F(QtProgram, EveryPanelBoxShowsItsDefaultValueWhole) {
    view->resize(1200, 900);
    QApplication::processEvents();
    for (const auto& s : inputPanelRows()) {
        if (s.kind != ControlKind::TextBox) continue;
        auto* e = find<QLineEdit>(s.name);
        ASSERT_NE(e, nullptr) << s.name;
        EXPECT_EQ(e->font(), find<QWidget>("lblLatitudine")->font()) << s.name << ": the panel's face and size";
        EXPECT_TRUE(showsWhole(e)) << s.name << " cuts \"" << e->text().toStdString() << "\" ("
                                   << e->fontMetrics().horizontalAdvance(e->text()) << " px of text in a box of "
                                   << e->width() << " px)";
    }
}
} // namespace

namespace {
// The widget that a click at this point of `w` would reach is `w` or one of its own.
bool onTop(QWidget* w, QPoint local) {
    QWidget* top = w->window()->childAt(w->mapTo(w->window(), local));
    return top == w || w->isAncestorOf(top);
}

TEST_F(QtProgram, TheInclinationRowAndTheAuxiliaryStripShowWholeInEveryLayout) {
    view->resize(1200, 900);
    for (const char* item : {"mnuUni", "mnuMirror", "mnuDia", "mnuCCs", "mnuVertSph"}) {
        view->binder().action(item)->trigger();
        QApplication::processEvents();
        auto* strip = find<QLabel>("lblQuadroAusiliario");
        ASSERT_TRUE(strip->isVisible()) << item;
        // The strip's caption is nowhere under another control.
        for (QPoint p : {QPoint(strip->indent() > 0 ? strip->indent() + 2 : 4, strip->height() / 2),
                         QPoint(strip->width() / 2, strip->height() / 2)})
            EXPECT_TRUE(onTop(strip, p)) << item << " strip at " << p.x();
        const bool frameShown = model->get("FrameInclination").Visible;
        EXPECT_EQ(find<QGroupBox>("FrameInclination")->isVisible(), frameShown) << item;
        if (!frameShown) continue;
        // Every control of the inclination row can be seen and clicked, the
        // selected Z first among them.
        for (const char* name : {"OptZenital", "OptHorizontal", "lblInclinazione", "txtReclinZ"}) {
            QWidget* w = find<QWidget>(name);
            const QRect shown = w->visibleRegion().boundingRect();
            ASSERT_FALSE(shown.isEmpty()) << item << " " << name;
            EXPECT_TRUE(onTop(w, shown.center())) << item << " " << name;
        }
        EXPECT_TRUE(find<QRadioButton>("OptZenital")->isChecked()) << item;
        // Moved the least: the strip stands right under the frame.
        QWidget* frame = find<QWidget>("FrameInclination");
        EXPECT_EQ(strip->y(), frame->geometry().bottom() + 1) << item;
    }
}

TEST_F(QtProgram, CaptionsThatStartLeftOfThePanelShowTheirFirstLetter) {
    // A label placed partly left of the panel: its first ink column lies inside the panel.
    for (const char* item : {"mnuVertSph", "mnuDia", "mnuCCs"}) {
        view->binder().action(item)->trigger();
        QApplication::processEvents();
        for (QLabel* l : find<QWidget>("PicScroll")->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty()) continue;
            const QImage img = l->grab().toImage();
            const QRgb back = img.pixel(img.width() - 1, 0);
            int firstInk = img.width();
            for (int x = 0; x < img.width() && firstInk == img.width(); ++x)
                for (int y = 0; y < img.height(); ++y)
                    if (img.pixel(x, y) != back) {
                        firstInk = x;
                        break;
                    }
            EXPECT_GE(l->x() + firstInk, 0) << item << " " << l->objectName().toStdString() << " \""
                                           << l->text().toStdString() << "\"";
        }
    }
}

TEST_F(QtProgram, APanelScrolledDownStaysUnderTheRunAndDataButtons) {
    view->resize(1200, 600);
    model->cmd("cmdData").Visible = true;
    view->syncFromModel();
    for (int value : {0, 700, model->scroll("VScroll1").Max}) {
        model->scroll("VScroll1").setValue(value);
        view->syncFromModel();
        QApplication::processEvents();
        for (const char* name : {"cmdRun", "cmdData", "cmdSave", "Label2"}) {
            QWidget* w = find<QWidget>(name);
            EXPECT_TRUE(onTop(w, w->rect().center())) << name << " at scroll " << value;
        }
    }
}

TEST_F(QtProgram, TheToolsMenuHasASeparatorLineBetweenItsTwoItems) {
    QMenu* tools = nullptr;
    for (QAction* a : view->menuBar()->actions())
        if (a->text() == "Tools") tools = a->menu();
    ASSERT_NE(tools, nullptr);
    QStringList shown;
    for (QAction* a : tools->actions()) shown << (a->isSeparator() ? "----" : a->text());
    EXPECT_EQ(shown, (QStringList{"Utility board", "----", "Options..."}));
}
} // namespace
