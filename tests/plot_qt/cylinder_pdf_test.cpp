// The cylindrical dial's cross-section printed to PDF: its listing is text on
// the page.
#include "QtFixture.h"

#include "app/InputPanel.h"
#include "common/Numbers.h"
#include "engines/cylinder/Cylinder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(PlotWindowTest, CylinderSectionListingPrintsAsText) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("cylinder.pdf");
    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(pdf);
    Form form{"MDIForm1"};
    buildInputPanel(form);
    setMainForm(&form);
    for (const char* box : {"ck_Orizzonte", "ck_Triangolo", "Ck_Section", "chkOreAstronomiche"})
        form.chk(box).setValue(1);
    form.opt("Optconcave").setValue(true);
    form.txt("txtLAT").setText("45");
    form.txt("txtDecl").setText("30");
    form.txt("TxtRadius").setText("0.5");
    form.txt("TxtStilo").setText("0.1");
    daZire& z = plot();
    z.QuadranteH(3);
    z.QuadranteL(4);
    z.ShiftX(1.5);
    z.ShiftY(0.5);
    DialState& d = dial();
    d.gDeclSignFactor = 1;
    d.gEastSign = -1;
    d.gDeclDeg = 30;
    d.gDeclRad = 30 * d.gPi / 180;
    DrawCylindricalDial();
    widget().sync();
    QTest::mouseClick(w("cmdStampa"), Qt::LeftButton);
    const QString text = pdfText(pdf);
    for (const char* line : {"Style: hypotenuse 0.15817", "N Coordinates on the section 0.2 0.45825",
                             "Arc GM = r*d 0.2618", "Arc between the generators N and M 0.20576", "North"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
    setMainForm(nullptr);
}
