// Printing to PDF through the program's printer: page counts from pdfinfo,
// texts from pdftotext, lengths measured on pages rendered by pdftoppm.
#include "QtFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <optional>

#include <sys/resource.h>

namespace {
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pageCount(const QString& pdf) {
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pageText(const QString& pdf, int page) {
    return runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

constexpr int kDpi = 300;

QImage renderPage(const QString& pdf, int page, const QString& prefix) {
    runTool("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", pdf, prefix});
    return QImage(prefix + ".pgm");
}

// Longest run of dark pixels along a row (or a column) whose length lies in
// [lo, hi] pixels; 0 when there is none.
int darkRun(const QImage& img, bool alongRows, int lo, int hi) {
    const int outer = alongRows ? img.height() : img.width();
    const int inner = alongRows ? img.width() : img.height();
    int best = 0;
    for (int o = 0; o < outer; ++o) {
        int run = 0;
        for (int i = 0; i <= inner; ++i) {
            const bool dark = i < inner && qGray(alongRows ? img.pixel(i, o) : img.pixel(o, i)) < 200;
            if (dark) {
                ++run;
                continue;
            }
            if (run >= lo && run <= hi) best = std::max(best, run);
            run = 0;
        }
    }
    return best;
}

double mmToPx(double mm) {
    return mm / 25.4 * kDpi;
}

struct PdfPrinting : PlotWindowTest {
    QTemporaryDir dir;
    QString target(const char* name) {
        const QString f = dir.filePath(name);
        plotPrinter().setOutputFormat(QPrinter::PdfFormat);
        plotPrinter().setOutputFileName(f);
        return f;
    }
    struct View {
        double sx, sy, h, l;
        int scala;
        QImage picture;
        bool operator==(const View&) const = default;
    };
    View view() {
        daZire& z = plot();
        return {z.ShiftX(), z.ShiftY(), z.QuadranteH(), z.QuadranteL(), z.Scala(), picture()};
    }
};
} // namespace

TEST_F(PdfPrinting, WholeDrawingOnOnePageAtTheCurrentScale) {
    const QString pdf = target("all.pdf");
    daZire& z = knownView(); // 1:5
    z.Marchio("Garden dial");
    // 0.5 m at 1:5: 100 mm on paper, 20 mm from the picture's left edge.
    z.xLine(-1.3, -0.4, -0.8, -0.4, Palette16(4), 1, true, "oreastro");
    z.xCircle(-1.0, -0.2, 0.05, Palette16(2));
    z.Dati("first listing line", 0.5, 0.5);
    z.Dati("second listing line");
    const View before = view();
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    EXPECT_EQ(view(), before);
    EXPECT_FALSE(z.OutputToPRN());
    ASSERT_EQ(pageCount(pdf), 1);
    const QString text = pageText(pdf, 1);
    EXPECT_TRUE(text.contains("Garden dial")) << text.toStdString();
    EXPECT_EQ(text.count("listing line"), 2) << text.toStdString(); // ("fi" comes out as a ligature)
    EXPECT_LT(text.indexOf("Garden dial"), text.indexOf("second listing line"));
    const QImage page = renderPage(pdf, 1, dir.filePath("all"));
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(darkRun(page, true, int(mmToPx(80)), int(mmToPx(120))), mmToPx(100), 3);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(PdfPrinting, TwoPickedTilesGiveTwoPagesAtTrueSize) {
    const QString pdf = target("tiles.pdf");
    daZire& z = knownView();
    z.Marchio("Garden dial");
    const double pW = z.PageWidth(), pH = z.PageHeight();
    // Tile 1 is the picture's top left page, tile 2 the one right of it.
    const double x0 = -z.ShiftX(), y0 = -z.ShiftY();
    z.xLine(x0 + 0.03, y0 + 0.05, x0 + 0.13, y0 + 0.05, 4, 1, true, "oreastro");           // 100 mm across
    z.xLine(x0 + pW + 0.04, y0 + 0.06, x0 + pW + 0.04, y0 + 0.16, 4, 1, true, "oreastro"); // 100 mm down
    // Clicks on the picture, 1:5: a page is pW / 5 m of the picture.
    auto at = [&](double mx, double my) {
        return QPoint(int(mx * 56700 / 5 / 15), int(my * 56700 / 5 / 15));
    };
    QTest::mouseClick(widget().pictureWidget(), Qt::LeftButton, {}, at(0.5 * pW, 0.5 * pH));
    QTest::mouseClick(widget().pictureWidget(), Qt::LeftButton, {}, at(1.5 * pW, 0.5 * pH));
    ASSERT_EQ(z.PageTiles().size(), 2u);
    const View before = view();
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    ASSERT_TRUE(w("picPrint")->isVisible());
    QTest::mouseClick(w("cmdPOk"), Qt::LeftButton);
    EXPECT_FALSE(w("picPrint")->isVisible());
    EXPECT_EQ(view(), before);
    EXPECT_FALSE(z.OutputToPRN());
    ASSERT_EQ(pageCount(pdf), 2);
    EXPECT_TRUE(pageText(pdf, 1).contains("1 Garden dial"));
    EXPECT_TRUE(pageText(pdf, 2).contains("2 Garden dial"));
    const QImage p1 = renderPage(pdf, 1, dir.filePath("p1"));
    const QImage p2 = renderPage(pdf, 2, dir.filePath("p2"));
    ASSERT_FALSE(p1.isNull());
    ASSERT_FALSE(p2.isNull());
    // 56700 twips a metre: the 0.1 m lines are 100 mm on paper.
    EXPECT_NEAR(darkRun(p1, true, int(mmToPx(80)), int(mmToPx(120))), mmToPx(100), 3);
    EXPECT_NEAR(darkRun(p2, false, int(mmToPx(80)), int(mmToPx(120))), mmToPx(100), 3);
    EXPECT_EQ(darkRun(p2, true, int(mmToPx(80)), int(mmToPx(120))), 0); // tile 1's line is not on page 2
}

TEST_F(PdfPrinting, AFileThatCannotBeWrittenIsReportedAndTheViewComesBack) {
    target("missing/folder/x.pdf");
    daZire& z = knownView();
    z.xTrovaA4(0.01, 0.01);
    const View before = view();
    z.PrintArea();
    EXPECT_EQ(view(), before);
    EXPECT_FALSE(z.OutputToPRN());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("The drawing was not printed: the file"), std::string::npos);
    // Without a printer or a file the user is asked where to print; cancelling prints nothing.
    plotPrinter().setOutputFileName(QString());
    int asked = 0;
    auto saved = plotPrintTargetChooser();
    plotPrintTargetChooser() = [&](QPrinter&) {
        ++asked;
        return false;
    };
    z.PrintAll();
    plotPrintTargetChooser() = saved;
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(view(), before);
}

// A family's line is a run of segments, each drawn from its newer point back
// to the last one; on paper they go out joined, with no gap along the line.
TEST_F(PdfPrinting, JoinedSegmentsPrintAsOneUnbrokenLine) {
    const QString pdf = target("joined.pdf");
    daZire& z = knownView(); // 1:5
    const double cx = -1.0, cy = 0.0, r = 0.4;
    double px = cx + r, py = cy;
    for (int k = 1; k <= 200; ++k) {
        const double a = k * 3.14159265358979 / 400; // a quarter circle
        const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
        z.xLine(x, y, px, py, Palette16(1), 1, true, "oreastro");
        px = x, py = y;
    }
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    ASSERT_EQ(pageCount(pdf), 1);
    const QImage page = renderPage(pdf, 1, dir.filePath("joined"));
    ASSERT_FALSE(page.isNull());
    // Every row of the page the arc spans holds ink.
    int dark = 0;
    const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    for (int row = 0; row < g.height(); ++row) {
        int rowDark = 0;
        for (int col = 0; col < g.width(); ++col) rowDark += qGray(g.pixel(col, row)) < 250;
        if (rowDark > 0) ++dark;
    }
    // The quarter circle spans 0.4 m at 1:5, 80 mm of rows; none of them is empty.
    EXPECT_GE(dark, int(mmToPx(80)) - 2);
    EXPECT_TRUE(host.messages.empty());
}

namespace {
QByteArray fileBytes(const QString& f) {
    QFile in(f);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A print job to a file that exists asks first: Yes replaces it, No offers
// another name (a cancelled dialog prints nothing and reports nothing).
TEST_F(PdfPrinting, PrintingToAnExistingFileAsksBeforeReplacingIt) {
    const QString pdf = target("dial.pdf");
    daZire& z = knownView();
    z.xLine(-1.3, -0.4, -0.8, -0.4, Palette16(4), 1, true, "oreastro");
    z.PrintAll(); // a new file: no question
    EXPECT_TRUE(host.questions.empty());
    ASSERT_EQ(pageCount(pdf), 1);
    const QByteArray old = "an earlier print";
    auto plant = [&] {
        QFile out(pdf);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(old);
    };
    plant();

    struct Case {
        const char* what;
        bool replace;
        std::optional<std::string> otherName; // the save dialog's answer after No
        bool oldKept;
        bool otherWritten;
    };
    const QString other = dir.filePath("other.pdf");
    const Case cases[] = {
        {"No, then cancel", false, std::nullopt, true, false},
        {"No, then another name", false, other.toStdString(), true, true},
        {"Yes", true, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plant();
        QFile::remove(other);
        plotPrinter().setOutputFileName(pdf);
        host.questions.clear();
        host.fileDialogs.clear();
        host.yesNoAnswers = {c.replace};
        host.fileAnswers = {c.otherName};
        z.PrintAll();
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_NE(host.questions[0].find("dial.pdf already exists"), std::string::npos) << host.questions[0];
        EXPECT_EQ(host.fileDialogs.size(), c.replace ? 0u : 1u);
        EXPECT_EQ(fileBytes(pdf) == old, c.oldKept);
        if (!c.oldKept) {
            EXPECT_EQ(pageCount(pdf), 1);
        }
        EXPECT_EQ(QFile::exists(other), c.otherWritten);
        if (c.otherWritten) {
            EXPECT_EQ(pageCount(other), 1);
        }
        EXPECT_TRUE(host.messages.empty());
        EXPECT_FALSE(z.OutputToPRN());
    }
}

// The process's file-size limit lowered to `bytes` for the guard's lifetime:
// a write past it fails with "File too large" (the writer ignores the signal).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit limit = kept_;
        limit.rlim_cur = std::min(bytes, kept_.rlim_max);
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &kept_); }
    bool set() const { return set_; }

  private:
    rlimit kept_{};
    bool set_ = false;
};

// A PDF that cannot be written whole (a size limit below its size, or no room
// for a byte of it) never takes the chosen file's place: the old file stays
// as it was, or no file is made, nothing is left beside it, and one message
// names the file and the reason.
TEST_F(PdfPrinting, APdfCutShortNeverReplacesTheFile) {
    const QString pdf = target("dial.pdf");
    daZire& z = knownView();
    z.Marchio("Garden dial");
    for (int k = 0; k < 300; ++k) {
        const double x = -1.3 + (k % 30) * 0.09, y = -0.5 + (k / 30) * 0.07;
        z.xLine(x, y, x + 0.04, y + 0.03, Palette16(1 + k % 14), 1, true, "oreastro");
        z.xCircle(x, y, 0.01 + (k % 7) * 0.003, Palette16(2 + k % 13));
    }
    for (int k = 0; k < 30; ++k) z.Dati("line " + std::to_string(k) + " of the list", -1.3, 0.9 - k * 0.02);
    z.PrintAll(); // the whole document, as big as each row's print would be
    const QByteArray whole = fileBytes(pdf);
    ASSERT_TRUE(whole.startsWith("%PDF-") && whole.trimmed().endsWith("%%EOF"));
    ASSERT_TRUE(host.messages.empty()) << host.messages[0];

    struct Case {
        const char* what;
        rlim_t limit;
        bool oldThere;
    };
    const rlim_t below = rlim_t(whole.size() / 2);
    const Case cases[] = {
        {"size limit below the PDF's, over an old PDF", below, true},
        {"size limit below the PDF's, a new file", below, false},
        {"no room at all, over an old PDF", 0, true},
        {"no room at all, a new file", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf);
        if (c.oldThere) {
            QFile out(pdf);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(whole) == whole.size());
        }
        host.messages.clear();
        host.yesNoAnswers = {true}; // replace it
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.set());
            z.PrintAll();
        }
        if (c.oldThere) {
            EXPECT_TRUE(fileBytes(pdf) == whole) << fileBytes(pdf).size() << " bytes instead of " << whole.size();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  c.oldThere ? QStringList{"dial.pdf"} : QStringList{});
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_NE(host.messages[0].find("The drawing was not printed: the file " + pdf.toStdString()),
                  std::string::npos)
            << host.messages[0];
        EXPECT_NE(host.messages[0].find(std::strerror(EFBIG)), std::string::npos) << host.messages[0];
        EXPECT_FALSE(z.OutputToPRN());
    }
}
} // namespace

#include "plot/qt/PlotPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// The print dialog proposes its PDF file in the working folder, as the project,
// DXF and bitmap dialogs open there; a file already chosen stays.
TEST(PrintDialog, ProposesItsFileInTheWorkingFolder) {
    testApp();
    const QString folder = QDir(QString::fromStdString(daZire::executableFolder())).absolutePath();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    {
        QPrintDialog dlg(&printer, nullptr);
        proposeFileInWorkingFolder(dlg, printer);
        auto* name = dlg.findChild<QLineEdit*>("filename");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(QFileInfo(name->text()).absolutePath(), folder) << name->text().toStdString();
        EXPECT_TRUE(name->text().endsWith(".pdf")) << name->text().toStdString();
    }
    printer.setOutputFileName("/somewhere/chosen.pdf");
    QPrintDialog dlg(&printer, nullptr);
    proposeFileInWorkingFolder(dlg, printer);
    auto* name = dlg.findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "/somewhere/chosen.pdf");
}
} // namespace
