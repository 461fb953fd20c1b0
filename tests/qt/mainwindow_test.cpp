#include "QtFixture.h"

#include "app/InputPanel.h"
#include "app/KeyFilter.h"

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
#include <QInputMethodEvent>
#include <QStyleOptionButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <utility>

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
        const QRect place(px(s.left), twipsToPixels(s.top), std::max(1, px(s.width)),
                          std::max(1, twipsToPixels(s.height)));
        if (std::string_view(s.name) == "Ck_Section") {
            // Beside the Analemma box rather than under it (NoShownCheckOrOptionBoxHasItsTickBoxCovered).
            EXPECT_EQ(w->y(), place.y());
            EXPECT_EQ(w->height(), place.height());
        } else {
            EXPECT_EQ(w->geometry(), place) << s.name;
        }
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

// A key as X11 delivers it: with its text (Delete carries "\x7f", Backspace
// "\b", Ctrl+A "\x01"), pressed and released.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

TEST_F(QtProgram, DeleteAndBackspaceWorkInEveryNumberBox) {
    struct Row {
        const char* keys;
        std::function<void(QLineEdit*)> move;
        int key;
        const char* left;
    };
    const QString del = QStringLiteral("\x7f");
    const Row rows[] = {
        {"Home, Delete", [](QLineEdit* e) { press(e, Qt::Key_Home); }, Qt::Key_Delete, "12.5"},
        {"select all, Delete", [](QLineEdit* e) { press(e, Qt::Key_A, Qt::ControlModifier, "\x01"); },
         Qt::Key_Delete, ""},
        {"End, Delete", [](QLineEdit* e) { press(e, Qt::Key_End); }, Qt::Key_Delete, "-12.5"},
        {"Home, Right, Right, Right, Delete",
         [](QLineEdit* e) {
             press(e, Qt::Key_Home);
             for (int k = 0; k < 3; ++k) press(e, Qt::Key_Right);
         },
         Qt::Key_Delete, "-125"},
        {"End, Backspace", [](QLineEdit* e) { press(e, Qt::Key_End); }, Qt::Key_Backspace, "-12."},
    };
    for (auto name : filteredBoxes()) {
        auto* e = find<QLineEdit>(std::string(name).c_str());
        ASSERT_NE(e, nullptr) << name;
        TextBox& m = model->txt(std::string(name));
        for (const auto& row : rows) {
            m.setText("-12.5");
            view->syncFromModel();
            e->setFocus();
            row.move(e);
            press(e, row.key, {}, row.key == Qt::Key_Delete ? del : QStringLiteral("\b"));
            EXPECT_EQ(e->text().toStdString(), row.left) << name << ": " << row.keys;
            EXPECT_EQ(m.Text(), row.left) << name << ": " << row.keys;
        }
    }
    EXPECT_EQ(host.beeps, 0);
}

// The hour fraction is not refilled while the user edits it: Home, Delete and
// 4 on "2" leave "4", not "14". The boxes that once took any character keep
// the one-number rule and turn a typed comma into a point.
TEST_F(QtProgram, NoBoxIsRefilledWhileEditedAndEveryNumberBoxFiltersKeys) {
    auto* hours = find<QLineEdit>("TxtHour");
    model->txt("TxtHour").setText("2");
    view->syncFromModel();
    hours->setFocus();
    press(hours, Qt::Key_Home);
    press(hours, Qt::Key_Delete, {}, QStringLiteral("\x7f"));
    EXPECT_EQ(hours->text().toStdString(), "");
    EXPECT_EQ(model->txt("TxtHour").Text(), "");
    QTest::keyClicks(hours, "4");
    EXPECT_EQ(hours->text().toStdString(), "4");
    EXPECT_EQ(model->txt("TxtHour").Text(), "4");
    struct Row {
        const char* box;
        const char* keys;
        const char* text;
    };
    for (const Row& r : {Row{"txtmirror_dec", "12,5", "12.5"}, Row{"TextAzimut", "--5", "-5"},
                         Row{"TxtFuso", "abc", ""}, Row{"txtSid_m", "1.2.3", "1.23"}}) {
        auto* e = find<QLineEdit>(r.box);
        model->txt(r.box).setText("");
        view->syncFromModel();
        e->setFocus();
        QTest::keyClicks(e, r.keys);
        EXPECT_EQ(e->text().toStdString(), r.text) << r.box;
        EXPECT_EQ(model->txt(r.box).Text(), r.text) << r.box;
    }
}

// Text that comes from an input method (a compose key, a dead key, a commit)
// or with a key carrying several characters keeps the one-number rule too.
TEST_F(QtProgram, AnInputMethodsTextKeepsOneNumber) {
    auto* e = find<QLineEdit>("txtLAT");
    TextBox& m = model->txt("txtLAT");
    m.setText("12.53");
    view->syncFromModel();
    e->setFocus();
    press(e, Qt::Key_End);
    struct Row {
        const char* commit;
        const char* text;
        int beeps;
    };
    const Row rows[] = {
        {".7.-8", "12.53", 1}, {"7", "12.537", 1}, {"\xc3\xa9", "12.537", 2}, {",", "12.537", 3}, {"-", "12.537", 4},
    };
    for (const auto& row : rows) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(row.commit));
        QApplication::sendEvent(e, &commit);
        EXPECT_EQ(e->text().toStdString(), row.text) << row.commit;
        EXPECT_EQ(m.Text(), row.text) << row.commit;
        EXPECT_EQ(host.beeps, row.beeps) << row.commit;
    }
    // A refused text leaves the undo steps as they were.
    press(e, Qt::Key_Z, Qt::ControlModifier, "\x1a");
    EXPECT_EQ(e->text(), "12.53");
    EXPECT_EQ(m.Text(), "12.53");
    // A key carrying several characters: each passes the filter, as in a paste.
    press(e, Qt::Key_End);
    press(e, Qt::Key_unknown, {}, ".7.-8");
    EXPECT_EQ(e->text(), "12.5378");
    EXPECT_EQ(m.Text(), "12.5378");
    EXPECT_EQ(host.beeps, 4 + 3);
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

TEST_F(QtProgram, OptionPStaysClearAndLeavesTheChoiceBesideIt) {
    auto* p = find<QRadioButton>("Option_P");
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(6, p->height() / 2));
    for (const auto& [n, selected] : {std::pair{"Optconcave", true}, {"OptConvex", false}, {"Option_P", false}}) {
        EXPECT_EQ(find<QRadioButton>(n)->isChecked(), selected) << n;
        EXPECT_EQ(model->opt(n).Value(), selected) << n;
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

// In every layout, each shown check box and option button can be seen and
// clicked on its whole tick box: no other shown control lies over it.
TEST_F(QtProgram, NoShownCheckOrOptionBoxHasItsTickBoxCovered) {
    view->resize(1200, 1200);
    for (const char* item : {"mnuVertSph", "mnuUni", "mnuDia", "mnuMirror", "mnuCCs"}) {
        view->binder().action(item)->trigger();
        QApplication::processEvents();
        QWidget* column = find<QWidget>("leftColumn");
        for (QAbstractButton* b : column->findChildren<QAbstractButton*>()) {
            const bool check = qobject_cast<QCheckBox*>(b) != nullptr;
            if ((!check && !qobject_cast<QRadioButton*>(b)) || !b->isVisible()) continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            const QRect tick = b->style()->subElementRect(
                check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
            ASSERT_FALSE(tick.isEmpty()) << item << " " << b->objectName().toStdString();
            // Only what lies inside the column's height: the panel scrolls the rest into view.
            const QRect columnArea(b->mapFrom(column, QPoint(0, 0)), column->size());
            int covered = 0;
            for (int y = tick.top(); y <= tick.bottom(); ++y)
                for (int x = tick.left(); x <= tick.right(); ++x)
                    if (columnArea.contains(x, y) && !onTop(b, QPoint(x, y))) ++covered;
            EXPECT_EQ(covered, 0) << item << " " << b->objectName().toStdString() << ": " << covered << " of "
                                  << tick.width() * tick.height() << " pixels of its tick box covered";
        }
    }
    // The S box (half-year analemma, captioned "L" on the vertical dial; the
    // cylinder's cross-section): beside the Analemma box, ticked by a click on its tick box.
    for (const char* item : {"mnuVertSph", "mnuCCs"}) {
        view->binder().action(item)->trigger();
        QApplication::processEvents();
        auto* section = find<QCheckBox>("Ck_Section");
        auto* analemma = find<QCheckBox>("ck_Lemniscate");
        ASSERT_TRUE(section->isVisible() && analemma->isVisible()) << item;
        EXPECT_EQ(section->y(), analemma->y()) << item;
        EXPECT_LE(section->geometry().right(), analemma->x()) << item;
        model->chk("Ck_Section").setValue(0);
        view->syncFromModel();
        QTest::mouseClick(section, Qt::LeftButton, {}, QPoint(5, section->height() / 2));
        EXPECT_TRUE(section->isChecked()) << item;
        EXPECT_EQ(model->chk("Ck_Section").Value(), 1) << item;
    }
}

// The wheel scrolls the panel wherever the pointer stands over it, not only
// over its scroll bar, by the desktop's step: its wheel setting in lines of
// the panel's text a notch. At the bar's end it stays there.
TEST_F(QtProgram, TheWheelScrollsThePanelAnywhereOverIt) {
    view->resize(1200, 600);
    QApplication::processEvents();
    ScrollBar& bar = model->scroll("VScroll1");
    const int linePixels = QFontMetrics(find<QWidget>("leftColumn")->font()).lineSpacing();
    ASSERT_EQ(QApplication::wheelScrollLines(), 3);
    const int notch = 3 * linePixels * int(kTwipsPerPixel); // twips
    find<QWidget>("txtLON")->setEnabled(false);
    for (const char* name : {"txtLAT", "ck_Lemniscate", "lblLatitudine", "PicScroll", "VScroll1", "Label2", "cmdRun",
                             "txtLON"}) {
        bar.setValue(0);
        view->syncFromModel();
        QWidget* w = find<QWidget>(name);
        ASSERT_NE(w, nullptr) << name;
        auto turn = [&](int delta, QPoint pixels = {}) {
            const QPointF at(3, 3);
            QWheelEvent wheel(at, w->mapToGlobal(at), pixels, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel); // as the window system delivers it
            QApplication::instance()->notify(w, &wheel);
        };
        turn(-120);
        EXPECT_EQ(bar.Value(), notch) << name;
        EXPECT_EQ(model->pic("PicScroll").Top, kPanelTop - bar.Value()) << name;
        // A fine wheel's eighths of a notch add up to the notch.
        for (int i = 0; i < 8; ++i) turn(-15);
        EXPECT_NEAR(bar.Value(), 2 * notch, 1) << name;
        // A touchpad moves the panel by its own pixels.
        turn(-24, QPoint(0, -10));
        EXPECT_NEAR(bar.Value(), 2 * notch + 10 * kTwipsPerPixel, 1) << name;
        for (int i = 0; i < 4; ++i) turn(120);
        EXPECT_EQ(bar.Value(), 0) << name;
    }
    // The whole panel in a few notches, and no further than its end.
    int notches = 0;
    QWidget* w = find<QWidget>("txtLAT");
    while (bar.Value() < bar.Max && notches < 100) {
        view->syncFromModel();
        const QPointF at(3, 3);
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(w, &wheel);
        ++notches;
    }
    EXPECT_EQ(bar.Value(), bar.Max);
    EXPECT_EQ(notches, (bar.Max + notch - 1) / notch);
    EXPECT_LE(notches, 20);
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
