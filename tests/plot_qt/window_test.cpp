// The plot window on the offscreen platform: picture, toolbar widgets, mouse,
// bitmap and the close question.
#include "QtFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {
const QRgb kRed = qRgb(255, 0, 0); // palette 12: the axes

// A null button fails the test, but ASSERT_NE only returns from this helper, so the calling test
// carries on with its next line.
void press(QWidget* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

// One press of the axis button should draw each axis exactly one pixel wide, at the column and row
// the scale gives. Each sampled axis pixel must be red and both of its neighbours across the axis
// must not be. At 1:5 the picture is 2.8 × 11340 / 15 = 2116.8, so 2117 pixels wide.
TEST_F(PlotWindowTest, AxesLandOnThePixelsTheArithmeticGives) {
    daZire& z = knownView();
    ASSERT_EQ(z.Scala(), 5);
    press(w("cmdAssi"));
    const QImage img = picture();
    // 1:5 is 11340 twips per metre, 15 twips a pixel.
    ASSERT_EQ(img.width(), int(std::lround(2.8 * 11340 / 15)));
    // col and row turn metres from the origin into a pixel column and row. The two values match
    // rounding to the nearest pixel: 1058.4 gives 1058 and 453.6 gives 454.
    const int c = col(z, 0), r = row(z, 0);
    EXPECT_EQ(c, 1058); // 1.4 m x 756 px per metre
    EXPECT_EQ(r, 454);  // 0.6 m x 756 = 453.6
    // The three sample rows lie well above and well below the crossing, so the whole length of the
    // y axis is checked, not only the part near the origin.
    for (int y : {5, 200, r + 300}) {
        EXPECT_EQ(img.pixel(c, y), kRed) << y;
        EXPECT_NE(img.pixel(c - 1, y), kRed);
        EXPECT_NE(img.pixel(c + 1, y), kRed);
    }
    for (int x : {3, 600, c + 400}) {
        EXPECT_EQ(img.pixel(x, r), kRed) << x;
        EXPECT_NE(img.pixel(x, r - 1), kRed);
        EXPECT_NE(img.pixel(x, r + 1), kRed);
    }
    EXPECT_TRUE(w("PicAssi")->isVisible());
}

// Three different shapes make sure the mirroring changes the image at all. Inverting twice must
// give back the same image bit for bit. The highlighted button colour (255, 255, 128) is the
// 0x80FFFF the model stores, with red in the low byte.
TEST_F(PlotWindowTest, InvertTwiceRestoresThePicture) {
    daZire& z = knownView();
    z.xLine(-0.5, -0.3, 0.9, 0.4, Palette16(10));
    z.xCircle(0.4, -0.2, 0.1, Palette16(9), -1, 1, 0.3, 2.5);
    z.xBox(-1, -0.5, -0.6, -0.1, Palette16(13), false);
    const QImage before = picture();
    press(w("cmdInvX"));
    EXPECT_NE(picture(), before);
    EXPECT_EQ(w("cmdInvX")->palette().color(QPalette::Button), QColor(255, 255, 128));
    press(w("cmdInvX"));
    EXPECT_EQ(picture(), before);
    press(w("cmdInvY"));
    press(w("cmdInvY"));
    EXPECT_EQ(picture(), before);
}

// Each press adds one x line and one y line, six in all, plus three texts. After clear, a pixel on
// the former y axis must be plain white again.
TEST_F(PlotWindowTest, ThreeAxesAndClear) {
    daZire& z = knownView();
    for (int i = 0; i < 3; ++i) press(w("cmdAssi"));
    EXPECT_EQ(z.DrawKinds(), "LLLLLL");
    EXPECT_EQ(z.TextRecords().size(), 9u);
    press(w("cmdPulisci"));
    EXPECT_TRUE(z.DrawKinds().empty());
    EXPECT_TRUE(z.TextRecords().empty());
    const QImage img = picture();
    EXPECT_EQ(img.pixel(col(z, 0), 100), qRgb(255, 255, 255)); // the picture is empty again
}

TEST_F(PlotWindowTest, KeyFilterOfThePanelBoxes) {
    knownView();
    press(w("cmdAssi"));
    auto* box = qobject_cast<QLineEdit*>(w("txtY"));
    ASSERT_NE(box, nullptr);
    // The box is emptied first so the typed keys do not add to the value the panel opened with.
    // The cases then share the box, so each one adds to the text left by the one before.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {{"0,3", "0.3", 0}, {"a", "0.3", 1}, {"-x.", "0.3-.", 1}};
    int beeps = 0;
    for (const Case& c : cases) {
        QTest::keyClicks(box, c.typed);
        beeps += c.beeps;
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(widget().control().form().txt("txtY").Text(), c.shown);
        EXPECT_EQ(host.beeps, beeps);
    }
    // Backspace passes the filter without a beep and removes the last character.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text().toStdString(), "0.3-");
    EXPECT_EQ(host.beeps, beeps);
}

TEST_F(PlotWindowTest, MouseReadOutForAKnownClick) {
    daZire& z = knownView();
    QWidget* pane = widget().pictureWidget();
    // Pixel (1200, 300): 18000 twips right, 4500 down; at 1:5 that is
    // 1.5873 m and 0.3968 m from the corner.
    QTest::mouseClick(pane, Qt::LeftButton, {}, QPoint(1200, 300));
    // Worked read-out: 1200 px × 15 twips × 5 / 56700 = 1.5873 m, minus the 1.4 m shift, is 0.1873
    // m, which floors to 187 mm. For y, 0.3968 − 0.6 = −0.2032 m, and the floor of −203.2 is −204.
    // The label pads x to four characters.
    const double mx = 1200 * 15 * 5 / 56700.0, my = 300 * 15 * 5 / 56700.0;
    const int x = int(std::floor((mx - 1.4) * 1000)), y = int(std::floor((my - 0.6) * 1000));
    EXPECT_EQ(x, 187);
    EXPECT_EQ(y, -204);
    auto* label = qobject_cast<QLabel*>(w("lblXYval"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), " 187 : -204");
    // The press picked a tile and outlined it in orange dots: on this white
    // background at half intensity, (128, 64, 0), which reads at 3:1 or more.
    ASSERT_EQ(z.PageTiles().size(), 1u);
    const QImage img = picture();
    const int left = col(z, z.PageTiles()[0].X1);
    // Counting on the tile's left column over the 20 rows around the click tells a dotted outline
    // from a solid one. At least 5 orange pixels shows the outline is there, and fewer than 20
    // shows it has gaps.
    int orange = 0;
    for (int r = 290; r < 310; ++r) orange += img.pixel(left, r) == qRgb(128, 64, 0);
    EXPECT_GE(orange, 5);
    EXPECT_LT(orange, 20);
}

TEST_F(PlotWindowTest, ScrollBarsMoveThePicture) {
    knownView();
    auto* v = qobject_cast<QScrollBar*>(w("VScroll1"));
    auto* h = qobject_cast<QScrollBar*>(w("HScroll1"));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->orientation(), Qt::Horizontal);
    // The vertical range is the picture's height in twips: 2.0 m × 11340 at 1:5.
    EXPECT_EQ(v->maximum(), int(std::lround(2.0 * 11340)));
    v->setValue(3000);
    h->setValue(1500);
    widget().sync();
    // The integer division truncates toward zero: (400 − 3000) / 15 is −173. The horizontal value
    // 1500 / 15 moves the picture left by 100 pixels.
    EXPECT_EQ(widget().pictureWidget()->y(), (400 - 3000) / 15);
    EXPECT_EQ(widget().pictureWidget()->x(), -100);
    // The toolbar stays on top of the scrolled picture.
    EXPECT_GT(w("picHead")->y() + w("picHead")->height(), 0);
    // The point (20, 10) lies in the toolbar area. If the picture widget were found there, the
    // scrolled picture would be covering the toolbar.
    QWidget* top = widget().childAt(QPoint(20, 10));
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top, widget().pictureWidget());
}

TEST_F(PlotWindowTest, ScaleListRedrawsAtTheChosenScale) {
    daZire& z = knownView();
    press(w("cmdAssi"));
    auto* list = qobject_cast<QComboBox*>(w("cmbScala"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText().toStdString(), "1:5");
    const int i = list->findText("1:10");
    ASSERT_GE(i, 0);
    list->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand as a click on the list would.
    emit list->activated(i);
    EXPECT_EQ(z.Scala(), 10);
    const QImage img = picture();
    // At 1:10 the width is 2.8 × 5670 / 15 = 1058.4, so 1058 pixels, and the y axis is redrawn at
    // the new column.
    EXPECT_EQ(img.width(), int(std::lround(2.8 * 5670 / 15)));
    EXPECT_EQ(img.pixel(col(z, 0), 50), kRed);
}

TEST_F(PlotWindowTest, SavedBitmapHasAValidHeaderAndTheAxisColour) {
    daZire& z = knownView();
    press(w("cmdAssi"));
    QTemporaryDir dir;
    const QString file = dir.filePath("plot.bmp");
    host.fileAnswers.push_back(file.toStdString());
    press(w("cmdSave"));
    ASSERT_EQ(host.fileDialogs.size(), 1u);
    EXPECT_EQ(host.fileDialogs[0].defaultName, "Image.bmp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // Header fields are little-endian. The checks read the file size at byte 2, the pixel data
    // offset at 10, the info header size at 14, the width and height at 18 and 22, the bits per
    // pixel at 28 and the compression at 30.
    auto u32 = [&](int at) {
        return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
               uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
    };
    auto u16 = [&](int at) { return unsigned(uint8_t(b[at])) | unsigned(uint8_t(b[at + 1])) << 8; };
    ASSERT_GT(b.size(), 54);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(u32(2), uint32_t(b.size()));
    EXPECT_GE(u32(14), 40u); // information header
    // The height is read as signed: a positive height means the rows are stored bottom-up.
    const int width = int(u32(18)), height = int(int32_t(u32(22)));
    const unsigned bpp = u16(28);
    EXPECT_EQ(width, int(std::lround(2.8 * 11340 / 15)));
    EXPECT_EQ(height, int(std::lround(2.0 * 11340 / 15))); // bottom-up rows
    ASSERT_TRUE(bpp == 24 || bpp == 32) << bpp;
    EXPECT_EQ(u32(30), 0u); // no compression
    const uint32_t offset = u32(10);
    // Each row is padded to a multiple of 4 bytes. At 24 bits, 2117 pixels take 6351 bytes, giving
    // a stride of 6352.
    const int stride = ((width * int(bpp) / 8) + 3) & ~3;
    auto pixel = [&](int x, int y) {
        // The row index is flipped for the bottom-up storage, and the bytes are read as blue,
        // green, red.
        const int at = int(offset) + (height - 1 - y) * stride + x * int(bpp) / 8;
        return qRgb(uint8_t(b[at + 2]), uint8_t(b[at + 1]), uint8_t(b[at]));
    };
    EXPECT_EQ(pixel(col(z, 0), 30), kRed);
    EXPECT_EQ(pixel(30, row(z, 0)), kRed);
    EXPECT_EQ(pixel(col(z, 0) + 2, 30), qRgb(255, 255, 255));
    // A folder that cannot take the file: reported, nothing left behind.
    host.fileAnswers.push_back(dir.filePath("missing/plot.bmp").toStdString());
    press(w("cmdSave"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("missing/plot.bmp was not written"), std::string::npos);
    // A read-only bitmap is not replaced.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    host.fileAnswers.push_back(file.toStdString());
    press(w("cmdSave"));
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[1].find("plot.bmp was not written: Permission denied"), std::string::npos)
        << host.messages[1];
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The refused save must leave the earlier bitmap byte for byte as it was.
    EXPECT_EQ(again.readAll(), b);
}

TEST_F(PlotWindowTest, ClosingWithAProjectAsksAndNoKeepsTheWindow) {
    daZire& z = knownView();
    z.xLine(0, 0, 0.5, 0.5, 4);
    PlotSubWindow* first = windows->window();
    EXPECT_TRUE(windows->unload()); // no project file: closes without a question
    EXPECT_TRUE(host.questions.empty());
    EXPECT_EQ(windows->window(), nullptr);
    // Deferred deletes are flushed so the closed sub-window is really destroyed before plot()
    // makes a new one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    daZire& fresh = plot(); // made again on first use
    EXPECT_NE(windows->window(), nullptr);
    EXPECT_NE(windows->window(), first);
    EXPECT_TRUE(fresh.DrawKinds().empty());
    fresh.xLine(0, 0, 0.5, 0.5, 4);
    windows->setCaption("garden.sun");
    EXPECT_EQ(windows->window()->windowTitle().toStdString(), "garden.sun");

    host.yesNoAnswers.push_back(false);
    // close() returns false because the No answer keeps the window open.
    EXPECT_FALSE(windows->window()->close());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], "Attention! do you wish to close the file garden.sun?");
    ASSERT_NE(windows->window(), nullptr);
    EXPECT_TRUE(windows->window()->isVisible());
    EXPECT_EQ(plot().DrawKinds(), "L"); // drawing kept

    host.yesNoAnswers.push_back(true);
    EXPECT_TRUE(windows->unload());
    EXPECT_EQ(windows->window(), nullptr);
}

TEST_F(PlotWindowTest, TextsTakeAFixedPitchFace) {
    daZire& z = knownView();
    // Narrow and wide letters of the same count end at the same column.
    z.ForeColor(Palette16(0));
    z.Dati("iiiiiiiiii", 0, 0);
    z.Dati("MMMMMMMMMM", 0, 0.3);
    widget().sync();
    const QImage img = picture();
    // Returns the rightmost column with dark ink (grey below 128) in the given rows, or −1 if the
    // rows hold no ink.
    auto rightmostInk = [&](int top, int bottom) {
        int right = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) right = std::max(right, x);
        return right;
    };
    // The band height is the distance between the two text rows, so each band covers one line of
    // letters without reaching into the other.
    const int r0 = row(z, 0), r1 = row(z, 0.3), height = r1 - r0;
    const int i = rightmostInk(r0, r0 + height), m = rightmostInk(r1, r1 + height);
    ASSERT_GT(i, col(z, 0));
    ASSERT_GT(m, col(z, 0));
    // Each letter of a fixed-pitch face takes the same advance; the ink of the
    // last one stays within that cell.
    const double cell = double(m - col(z, 0)) / 10;
    EXPECT_GT(i, m - cell) << i << " " << m;
}

TEST_F(PlotWindowTest, AStatusTextLongerThanTheToolbarIsShortenedAndWholeInItsToolTip) {
    daZire& z = plot();
    windows->window()->resize(900, 500);
    auto* status = qobject_cast<QLabel*>(w("p_mess"));
    ASSERT_NE(status, nullptr);
    const std::string longText = "Cylindrical sundial of circular cross-section : Spherical trigonometric method";
    const struct { std::string text; bool shortened; } cases[] = {{"Map", false}, {longText, true}};
    for (const auto& c : cases) {
        z.Messaggio(c.text);
        widget().sync();
        // The room is measured from the label's left edge to the window's right edge. The text
        // must fit in it whether or not it was shortened.
        const int room = widget().width() - status->x();
        EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), room) << c.text;
        if (c.shortened) {
            // Only a shortened text ends in an ellipsis (U+2026) and carries the whole text as its
            // tooltip; a text that fits leaves the tooltip empty.
            EXPECT_TRUE(status->text().endsWith(QChar(0x2026))) << status->text().toStdString();
            EXPECT_EQ(status->toolTip().toStdString(), c.text);
        } else {
            EXPECT_EQ(status->text().toStdString(), c.text);
            EXPECT_TRUE(status->toolTip().isEmpty());
        }
    }
    // A window wide enough shows the whole text again.
    windows->window()->resize(2400, 500);
    widget().sync();
    EXPECT_EQ(status->text().toStdString(), longText);
}

#include "common/Records.h"
#include "persist/Dictionary.h"
#include "support/ScratchDir.h"

#include <filesystem>

namespace {
// The toolbar's words show whole in every shipped language: each button's
// caption fits the room its button gives a caption on one line, each label's
// its label, and no control of the strip runs into the next.
TEST_F(PlotWindowTest, EachLanguagesToolbarWordsShowWhole) {
    ScratchDir dir("tolv-toolbar-words");
    // The dictionary file is written by relative name, so the scratch directory is entered before
    // it is written.
    dir.enter();
    const char* strip[] = {"lblScala",   "cmbScala",   "cmdInvX",   "cmdInvY", "cmdAssi", "cmdDim",
                           "CmdGriglia", "cmdPulisci", "cmdStampa", "cmdDxf",  "cmdSave", "lblDim",
                           "lblDimVal",  "Label1",     "lblXYval",  "p_mess"};
    // The empty name keeps the built-in words, so no dictionary is loaded and no translator is set
    // for it.
    for (const char* language : {"", "DBItalianoQuorx.txt", "DBFranceseQuorx.txt", "DBSpagnoloQuorx.txt"}) {
        SCOPED_TRACE(language);
        ResetDictionary();
        if (*language) {
            const auto bytes =
                records::readFile((std::filesystem::path(TOLV_SOURCE_DIR) / "data" / language).string());
            ASSERT_TRUE(bytes && records::writeFileAtomic("DBQuorx.txt", *bytes));
            CaricaDizionario("Quorx");
            frmIX::translator() = [](const std::string& s) { return Traduci(s); };
        }
        // The window made under the previous dictionary is unloaded before the controls are looked
        // up and measured.
        windows->unload();
        widget().sync();
        int right = 0;
        for (const char* name : strip) {
            SCOPED_TRACE(name);
            QWidget* c = w(name);
            ASSERT_NE(c, nullptr);
            // The strip is listed left to right. right holds the end of the previous control, so
            // any control that starts before it overlaps.
            EXPECT_GE(c->x(), right) << "overlaps the control before it";
            right = c->x() + c->width();
            if (auto* b = qobject_cast<QPushButton*>(c)) {
                EXPECT_FALSE(b->text().contains('\n')) << b->text().toStdString();
                // Six pixels of the button's width are kept as slack around its caption.
                EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 6) << b->text().toStdString();
            } else if (auto* l = qobject_cast<QLabel*>(c); l && std::string(name) != "p_mess") {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
            }
        }
        if (std::string(language) == "DBItalianoQuorx.txt") {
            EXPECT_EQ(qobject_cast<QPushButton*>(w("cmdStampa"))->text().toStdString(), "Stampa");
            // An image of the toolbar is saved only when the environment variable names a file.
            if (const char* shot = std::getenv("TOLV_TOOLBAR_SHOT")) widget().grab().save(QString::fromUtf8(shot));
        }
    }
    // The translator and dictionary are reset so later tests start with the built-in words.
    frmIX::translator() = nullptr;
    ResetDictionary();
    dir.leave();
}
} // namespace
