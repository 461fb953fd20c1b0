// The report printed to a PDF file through the plot's Print, read back with
// pdfinfo and pdftotext.
#include "QtFixture.h"

#include "plot/qt/PlotPrinter.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(QtProgram, ReportPrintsToPdfInOrderWithTitlesCutAt100Characters) {
    desktop->start();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("report.pdf");
    model->chk("ckFunction").setValue(1);
    model->txt("TxtHour").setText("2");
    model->cmd("cmdRun").click();
    model->cmd("cmdData").click();
    plotPrinter().setOutputFormat(QPrinter::PdfFormat);
    plotPrinter().setOutputFileName(pdf);
    plot().form().cmd("cmdStampa").click();
    const auto pages = QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GE(pages.captured(1).toInt(), 1);
    const QString text = runTool("pdftotext", {"-layout", pdf, "-"});
    // The listing in order, down to the Italic rows of the second pass.
    const QStringList wanted = {"DATA:", "Shortest day:", "Sun's declination", "HA-AO-AH", "Italic Hour",
                                R"(h\s+x2\s+y\s+y2\s+x)", R"(\n23\.50\s+0\.500\s+-?\d+\.\d{3}\s+)"};
    qsizetype at = 0;
    for (const QString& w : wanted) {
        const qsizetype k = text.indexOf(QRegularExpression(w), at);
        EXPECT_GE(k, 0) << w.toStdString();
        if (k >= 0) at = k;
    }
    // The recorded copy of a text keeps its first 100 characters.
    EXPECT_TRUE(text.contains("crossing point of the equinoxial and substyle"));
    EXPECT_FALSE(text.contains("substyle lines"));
    EXPECT_TRUE(host.messages.empty());
    if (qEnvironmentVariableIsSet("KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("KEEP_PDF"));
}
} // namespace
