// The cylindrical dial's cross-section printed to PDF: its listing is text on
// the page.
#include "QtFixture.h"

#include "app/InputPanel.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <map>

namespace {

// Runs pdftotext with -layout and reads its standard output. It gives an empty string when the
// tool fails or takes over 60 s, so each expected line then fails and prints the empty text.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The concave cylinder at latitude 45, D 30, drawn with the families ticked
// on a panel of its own.
void drawConcaveCylinder(Form& form, std::initializer_list<const char*> ticks) {
    // The panel is built on the caller's form and made the main form so the drawing reads its
    // fields; each test sets the main form back to null before the form goes out of scope.
    buildInputPanel(form);
    setMainForm(&form);
    // Each named check box is ticked, and these choose the families drawn.
    for (const char* box : ticks) form.chk(box).setValue(1);
    form.opt("Optconcave").setValue(true);
    form.txt("txtLAT").setText("45");
    form.txt("txtDecl").setText("30");
    form.txt("TxtRadius").setText("0.5");
    form.txt("TxtStilo").setText("0.1");
    daZire& z = plot();
    // A 3 m x 4 m area with the origin shifted 1.5 m and 0.5 m, set before drawing so the records
    // use this view.
    z.QuadranteH(3);
    z.QuadranteL(4);
    z.ShiftX(1.5);
    z.ShiftY(0.5);
    // The dial state is set by hand, with the declination given both in degrees and in radians
    // from the same 30.
    DialState& d = dial();
    d.gDeclSignFactor = 1;
    d.gEastSign = -1;
    d.gDeclDeg = 30;
    d.gDeclRad = 30 * d.gPi / 180;
    DrawCylindricalDial();
}

} // namespace

TEST_F(PlotWindowTest, CylinderSectionListingPrintsAsText) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cylinder.pdf");
    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(pdf);
    Form form{"MDIForm1"};
    drawConcaveCylinder(form, {"ck_Orizzonte", "ck_Triangolo", "Ck_Section", "chkOreAstronomiche"});
    widget().sync();
    // The print button writes to the PDF file set on the printer above.
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    const QString text = pdfText(pdf);
    // Each line must appear as extracted text, so the listing cannot be an image on the page.
    for (const char* line : {"Style: hypotenuse 0.15817", "N Coordinates on the section 0.2 0.45825",
                             "Arc GM = r*d 0.2618", "Arc between the generators N and M 0.20576", "North"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    setMainForm(nullptr);
}

namespace {

// The colours of a page rendered without smoothing, with their pixel counts.
std::map<QRgb, int> pageColours(const QString& pdf, const QString& dir) {
    // The first page is rendered at 300 dpi with smoothing off for text and vectors, so edges add
    // no blended colours to the count.
    QProcess p;
    p.start("pdftoppm", {"-r", "300", "-aa", "no", "-aaVector", "no", "-png", "-f", "1", "-l", "1", pdf,
                         dir + "/page"});
    std::map<QRgb, int> out;
    if (!p.waitForFinished(120000) || p.exitCode() != 0) return out;
    QImage img;
    // The page number in the output name may be padded to one, two or three digits; each name is
    // tried in turn and the first that loads is used.
    for (const char* name : {"/page-1.png", "/page-01.png", "/page-001.png"})
        if (img.load(dir + name)) break;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++out[img.pixel(x, y) | 0xFF000000u];
    return out;
}

QRgb rgbOf(int32_t c) {
    // Red comes from the low byte, green from the next and blue from the third: 0x0000FF becomes
    // qRgb(255, 0, 0).
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

} // namespace

// Paper replays every line, point, outline and box in black; a filled circle
// keeps its fill colour: the cylinder's declination sector and the red foot of
// the gnomon.
TEST_F(PlotWindowTest, PaperDrawsInBlackButTheFillsOfCircles) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cylinder.pdf");
    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(pdf);
    Form form{"MDIForm1"};
    drawConcaveCylinder(form, {"ck_Orizzonte", "ck_Triangolo", "Ck_Section", "chkOreAstronomiche", "Ck_DayLightCurves"});
    widget().sync();
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    const std::map<QRgb, int> colours = pageColours(pdf, dir.path());
    ASSERT_FALSE(colours.empty());
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
    const QRgb sector = rgbOf(Colore(6)), foot = rgbOf(Palette16(12) - 1);
    // Every colour on the page must be white, black or one of the two fill colours.
    for (auto [c, n] : colours)
        EXPECT_TRUE(c == white || c == black || c == sector || c == foot)
            << std::hex << c << std::dec << " on " << n << " pixels";
    // A colour that is absent counts as 0 pixels, so the check fails instead of map::at throwing.
    EXPECT_GT(colours.count(black) ? colours.at(black) : 0, 1000);
    EXPECT_GT(colours.count(sector) ? colours.at(sector) : 0, 100);
    EXPECT_GT(colours.count(foot) ? colours.at(foot) : 0, 0);
    setMainForm(nullptr);
}
