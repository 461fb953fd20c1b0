#include "QtFixture.h"

#include "utility/qt/BoardView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {
QWidget* modal() { return QApplication::activeModalWidget(); }

template <class W> W* child(QWidget* w, const char* name) { return w ? w->findChild<W*>(QString::fromLatin1(name)) : nullptr; }

// Types into a box the way a user does: click into it, select all, type.
void typeInto(QLineEdit* e, const QString& text) {
    QTest::mouseClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, text);
}

TEST_F(QtProgram, UtilityBoardOpensFromTheToolsMenuOverThePanel) {
    model->txt("txtLAT").setText("-7.75");
    model->txt("txtLON").setText("-9");
    model->txt("TxtFuso").setText("-1");
    view->syncFromModel();
    QAction* item = desktop->mainView.binder().action("mnu_Decl");
    ASSERT_NE(item, nullptr);

    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        QWidget* board = modal();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->objectName(), "frmDeclin");
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board));
        // Shown: the focus is in the first box of the tab order, its text selected.
        EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(board, "txtLAT"));
        auto* lat = child<QLineEdit>(board, "txtLAT");
        ASSERT_NE(lat, nullptr);
        EXPECT_NE(lat, find<QLineEdit>("txtLAT")); // the board's own box
        EXPECT_EQ(lat->text(), "-7.75");
        EXPECT_EQ(lat->selectedText(), "-7.75");
        EXPECT_EQ(child<QPushButton>(board, "cmdSign(0)")->text(), "-");
        auto* minutes = child<QLineEdit>(board, "txtLatP");
        EXPECT_EQ(minutes->text(), "45");
        EXPECT_FALSE(minutes->isEnabled());
        // The greyed boxes take the palette's button face.
        EXPECT_EQ(minutes->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));

        // Sexagesimal mode, new minutes, then Transfer: the box converts as the
        // button takes the focus, before the transfer runs.
        QTest::mouseClick(child<QRadioButton>(board, "OptModoSess"), Qt::LeftButton);
        EXPECT_TRUE(minutes->isEnabled());
        EXPECT_FALSE(lat->isEnabled());
        typeInto(minutes, "30");
        QTest::mouseClick(child<QPushButton>(board, "cmdTrans"), Qt::LeftButton);
        EXPECT_EQ(model->txt("txtLAT").Text(), "-7.50000");

        // The same from the keyboard: Tab away from a box and Space on the button.
        typeInto(minutes, "15");
        auto* trans = child<QPushButton>(board, "cmdTrans");
        trans->setFocus(Qt::TabFocusReason);
        QTest::keyClick(trans, Qt::Key_Space);
        EXPECT_EQ(model->txt("txtLAT").Text(), "-7.25000");
        // Enter on the focused button, after a box lost the focus to it by Tab.
        typeInto(minutes, "6");
        auto* lonSeconds = child<QLineEdit>(board, "txtLonS");
        typeInto(lonSeconds, "0");
        QTest::keyClick(lonSeconds, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), trans);
        QTest::keyClick(trans, Qt::Key_Return);
        EXPECT_EQ(model->txt("txtLAT").Text(), "-7.10000");
        // Enter in a box presses nothing.
        typeInto(minutes, "12");
        QTest::keyClick(minutes, Qt::Key_Return);
        EXPECT_EQ(model->txt("txtLAT").Text(), "-7.10000");
        typeInto(minutes, "15");
        QTest::keyClick(trans, Qt::Key_Space);
        EXPECT_EQ(model->txt("txtLAT").Text(), "-7.25000");

        // The worked example.
        QTest::mouseClick(child<QRadioButton>(board, "optModoDec"), Qt::LeftButton);
        typeInto(lat, "45");
        for (auto [n, v] : {std::pair{"txtDay", "21"}, {"txtMonth", "6"}, {"txtYear", "2024"}, {"txtHH", "12"},
                            {"txtMM", "0"}, {"txtSS", "0"}})
            typeInto(child<QLineEdit>(board, n), v);
        QTest::mouseClick(child<QPushButton>(board, "cmdCalcola"), Qt::LeftButton);
        auto* result = child<QPlainTextEdit>(board, "txtResult");
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(result->toPlainText().startsWith("Sun's Azimuth   20.6622\nDeclination of the dial: 20.6622    West"));
        // The panel beneath shows at once every box Calculate wrote, while the board stays open.
        for (const char* n : {"TxtDate", "txtV1", "txtLineofdeclination", "txtDelta", "txtAO", "txtSid_h"})
            EXPECT_EQ(find<QLineEdit>(n)->text().toStdString(), model->txt(n).Text()) << n;
        EXPECT_EQ(find<QLineEdit>("txtDelta")->text(), " 23.435");
        QTest::keyClick(board, Qt::Key_Escape);
    });
    item->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(modal(), nullptr);
    // The panel shows what the board wrote.
    EXPECT_EQ(find<QLineEdit>("txtDelta")->text(), " 23.435");
    EXPECT_EQ(find<QLineEdit>("TxtDate")->text(), " 21 6 2024");
    EXPECT_EQ(model->txt("txtLAT").Text(), "-7.25000"); // Calculate transfers nothing back
}

TEST_F(QtProgram, InstructionWindowsSlideTheirPictures) {
    int windows = 0;
    QTimer::singleShot(0, [&] {
        QWidget* board = modal();
        ASSERT_NE(board, nullptr);
        for (const char* button : {"cmdInfo", "cmdMirror"}) {
            QTimer::singleShot(0, [&] {
                QWidget* info = modal();
                ASSERT_NE(info, nullptr);
                ++windows;
                auto* picture = child<QLabel>(info, "Image1Picture");
                ASSERT_NE(picture, nullptr);
                QWidget* image = child<QWidget>(info, "Image1");
                auto* bar = child<QScrollBar>(info, "VScroll1");
                bar->setValue(bar->maximum());
                EXPECT_EQ(image->y(), twipsToPixels(-8500));
                if (info->objectName() == "frmInfoDec") {
                    EXPECT_EQ(picture->pixmap().size(), QSize(640, 600));
                } else {
                    EXPECT_EQ(info->objectName(), "frmInfoMirror");
                    EXPECT_EQ(picture->pixmap().size(), QSize(570, 600));
                }
                info->close();
            });
            QTest::mouseClick(child<QPushButton>(board, button), Qt::LeftButton);
        }
        board->close(); // the close box unloads the board
    });
    desktop->mainView.binder().action("mnu_Decl")->trigger();
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(drawAzInstructions().format(), QImage::Format_Mono);
    EXPECT_EQ(drawSpotInstructions().size(), QSize(570, 600));
    EXPECT_EQ(modal(), nullptr);
}
} // namespace
