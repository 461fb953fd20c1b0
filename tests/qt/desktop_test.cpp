#include "QtFixture.h"

#include "app/Dialogs.h"
#include "common/Records.h"
#include "persist/Dictionary.h"
#include "support/ScratchDir.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <vector>

namespace {
TEST_F(QtProgram, StartUpShowsThePlotWindowWithItsEnlargedAreaAndAxes) {
    desktop->start();
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    EXPECT_EQ(view->mdiArea()->subWindowList().size(), 1);
    daZire& z = plot();
    // Ten times the printer's A4 page (as the printer rounds it), each side within 15 m.
    EXPECT_NEAR(z.QuadranteH(), (16838.0 / 56700 - 0.017) * 10, 2e-3);
    EXPECT_NEAR(z.QuadranteL(), (11906.0 / 56700 - 0.011) * 10, 2e-3);
    EXPECT_NEAR(z.ShiftX(), z.QuadranteL() / 2, 1e-12);
    EXPECT_GT(z.LineRecords().size(), 0u); // the axes
    EXPECT_EQ(host.sleeps.size(), 1u);     // the splash wait
}

TEST_F(QtProgram, ClosingThePlotWindowAndPressingRunMakesItAgain) {
    desktop->start();
    QMdiSubWindow* first = desktop->plotWindows.window();
    ASSERT_NE(first, nullptr);
    first->close();
    QApplication::processEvents();
    EXPECT_EQ(desktop->plotWindows.window(), nullptr);
    QTest::mouseClick(find<QPushButton>("cmdRun"), Qt::LeftButton);
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    EXPECT_EQ(view->mdiArea()->subWindowList().size(), 1);
    daZire& z = plot();
    bool hourLines = false;
    for (const auto& r : z.LineRecords()) hourLines |= z.layerName(r.layer) == "oreastro";
    EXPECT_TRUE(hourLines);
}

TEST_F(QtProgram, OptionsSwitchThePlotBackground) {
    desktop->start();
    OptionsDialog options;
    options.Form_Load();
    EXPECT_TRUE(options.opt("optBlack").Value());
    options.opt("optWhite").click();
    options.cmd("cmdApply").click();
    EXPECT_EQ(plot().BackColor(), kWhite);
    EXPECT_EQ(gOptions().IXBackColor(), kWhite);
    QImage picture = desktop->plotWindows.window()->widget()->grab().toImage();
    // A corner of the picture away from the axes and the toolbar is white now.
    QColor c = picture.pixelColor(picture.width() / 8, picture.height() * 7 / 8);
    EXPECT_EQ(c, QColor(Qt::white));
}

// The pixels that the axis letter "O" (written at 0.04 m, -0.04 m from the
// origin, top left corner of its line) paints in a box of the picture.
struct LetterBox {
    int left, top;
    static constexpr int kWidth = 14, kHeight = 18;
    static LetterBox of(daZire& z) {
        const double px = z.ScaleFactor() / 15; // 15 twips a pixel
        return {int((0.04 + z.ShiftX()) * px), int((-0.04 + z.ShiftY()) * px)};
    }
    std::vector<QPoint> differingFrom(const QImage& img, QColor back) const {
        std::vector<QPoint> out;
        for (int y = top; y < top + kHeight; ++y)
            for (int x = left; x < left + kWidth; ++x)
                if (img.pixelColor(x, y) != back) out.push_back({x, y});
        return out;
    }
};

TEST_F(QtProgram, AxisLettersReadOnTheBlackBackgroundAndAfterSwitchingToWhite) {
    desktop->start();
    PlotWindowWidget& w = desktop->plotWindows.window()->plotWidget();
    daZire& z = plot();
    const LetterBox box = LetterBox::of(z);
    const std::vector<QPoint> letter = box.differingFrom(w.picture().image(), Qt::black);
    ASSERT_GE(letter.size(), 8u) << "the O does not show on black";
    // Strokes of the letter drawn in full contrast (its edges are smoothed).
    auto strongPixels = [&](const QImage& img, bool light) {
        int n = 0;
        for (QPoint p : letter) n += light ? qGray(img.pixel(p)) > 200 : qGray(img.pixel(p)) < 60;
        return n;
    };
    EXPECT_GE(strongPixels(w.picture().image(), true), 6);

    QTest::mouseClick(find<QPushButton>("cmdRun"), Qt::LeftButton);
    EXPECT_GE(strongPixels(w.picture().image(), true), 6) << "after a Run";

    OptionsDialog options;
    options.Form_Load();
    options.opt("optWhite").click();
    options.cmd("cmdApply").click();
    z.Refresh();
    EXPECT_GE(strongPixels(w.picture().image(), false), 6) << "the O does not show on white";

    // A routine that sets its own text colour keeps it over a background change.
    z.ForeColor(RGB(255, 0, 0));
    options.opt("optBlack").click();
    options.cmd("cmdApply").click();
    EXPECT_EQ(z.ForeColor(), RGB(255, 0, 0));
}
} // namespace

namespace {
double contrastWithWhite(QRgb p) {
    return ContrastRatio(RGB(qRed(p), qGreen(p), qBlue(p)), kWhite);
}

// The axes cross at the origin; along each, away from the letters, a pixel
// next to the computed place carries the axis colour.
bool axesRead(daZire& z, const QImage& img) {
    const double px = z.ScaleFactor() / 15;
    const int ox = int(std::lround(z.ShiftX() * px)), oy = int(std::lround(z.ShiftY() * px));
    auto strongNear = [&](int x, int y, bool across) {
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = across ? QPoint(x + d, y) : QPoint(x, y + d);
            if (img.rect().contains(p) && contrastWithWhite(img.pixel(p)) >= 3) return true;
        }
        return false;
    };
    for (int y : {oy / 3, oy + 40}) // the y axis
        if (!strongNear(ox, y, true)) return false;
    for (int x : {ox / 3, ox + 40}) // the x axis
        if (!strongNear(x, oy, false)) return false;
    return true;
}

// Each line of text in a box of the picture (rows with ink, between blank
// rows) has strokes that stand out from white by 3:1 or more. Nothing in the
// box at all is a failure too.
::testing::AssertionResult textReads(const QImage& img, QRect box) {
    int lines = 0, strong = 0;
    bool inLine = false;
    for (int y = box.top(); y <= box.bottom() + 1; ++y) {
        int ink = 0, strongHere = 0;
        if (y <= box.bottom())
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (p == qRgb(255, 255, 255)) continue;
                ++ink;
                strongHere += contrastWithWhite(p) >= 3;
            }
        if (ink > 0) {
            inLine = true;
            strong += strongHere;
        } else if (inLine) {
            if (strong < 8)
                return ::testing::AssertionFailure() << "a line of text ending at row " << y << " has " << strong
                                                     << " pixels at 3:1";
            ++lines, strong = 0, inLine = false;
        }
    }
    if (lines == 0) return ::testing::AssertionFailure() << "no text in the box";
    return ::testing::AssertionSuccess() << lines << " lines";
}

TEST_F(QtProgram, OnWhiteThePictureComesBackAtOnceAndAxesAndListingReadAtThreeToOne) {
    desktop->start();
    PlotWindowWidget& w = desktop->plotWindows.window()->plotWidget();
    daZire& z = plot();
    OptionsDialog options;
    options.Form_Load();
    options.opt("optWhite").click();
    options.cmd("cmdOK").click();
    // No Run yet: the axes and their letters are back on white at once.
    EXPECT_TRUE(axesRead(z, w.picture().image()));
    const LetterBox box = LetterBox::of(z);
    EXPECT_GE(box.differingFrom(w.picture().image(), Qt::white).size(), 8u) << "the O";

    // The reflection dial writes its listing in colours of its own (light cyan,
    // light grey, light green): they read on white as well.
    model->mnu("mnuMirror").click();
    QTest::mouseClick(find<QPushButton>("cmdRun"), Qt::LeftButton);
    const QImage img = w.picture().image();
    EXPECT_TRUE(axesRead(z, img));
    int letterStrokes = 0;
    for (QPoint p : box.differingFrom(img, Qt::white)) letterStrokes += contrastWithWhite(img.pixel(p)) >= 3;
    EXPECT_GE(letterStrokes, 6) << "the O";
    EXPECT_TRUE(textReads(img, QRect(0, 0, 200, 560)));
}
} // namespace

namespace {
// The plot window's toolbar and its panels in the language of the dictionary
// the program loaded at start.
TEST_F(QtProgram, ThePlotWindowsToolbarShowsTheChosenLanguage) {
    ScratchDir dir("tolv-plot-language");
    dir.enter();
    const auto italian = records::readFile(std::string(TOLV_SOURCE_DIR) + "/data/DBItalianoQuorx.txt");
    ASSERT_TRUE(italian);
    ASSERT_TRUE(records::writeFileAtomic("DBQuorx.txt", *italian));
    ResetDictionary();
    CaricaDizionario("Quorx");
    (void)plot(); // the plot window, made as at start
    ASSERT_NE(desktop->plotWindows.window(), nullptr);
    QWidget* window = desktop->plotWindows.window()->widget();
    auto caption = [&](const char* name) {
        QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        if (!w) return std::string("(none)");
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
        return std::string("(other)");
    };
    const std::pair<const char*, const char*> expected[] = {
        {"lblScala", "Scala"},      {"cmdInvX", "Inverti X"},   {"cmdInvY", "Inverti Y"},
        {"cmdPulisci", "Pulisci"},  {"cmdStampa", "Stampa"},    {"cmdSave", "Salva"},
        {"CmdGriglia", "Griglia"},  {"cmdAssi", "Assi"},        {"optAll", "Area intera"},
        {"optSelected", "Aree selezionate"}, {"cmdPOk", "Stampa"}, {"cmdPCancel", "Nascondi"},
        {"lblX", "Asse X"},         {"cmdQAggiorna", "Aggiorna"},
    };
    for (auto [name, text] : expected) EXPECT_EQ(caption(name), text) << name;
    EXPECT_EQ(window->findChild<QWidget*>("cmdSave")->toolTip().toStdString(), "Salva come file BMP (image.bmp)");
    ResetDictionary();
}
} // namespace
