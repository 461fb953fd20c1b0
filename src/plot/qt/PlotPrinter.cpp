#include "plot/qt/PlotPrinter.h"

#include "forms/Host.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {
// The program's printer. A job dropped half way is never ended (ending writes
// or sends the document), so its painter goes without telling the printer:
// the printer is then told here, before it is destroyed.
class ProgramPrinter : public QPrinter {
  public:
    using QPrinter::QPrinter;
    void forgetPainter() { painters = 0; }
};

// The setup a fresh printer takes over from the one it replaces. Kept as
// copies of the toolkit's shared values: saving it allocates nothing.
struct PrinterSetup {
    QString printerName, outputFile, docName, creator;
    QPageLayout layout;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    QPrinter::PageOrder order = QPrinter::FirstPageFirst;
    QPrinter::PrintRange range = QPrinter::AllPages;
    int copies = 1, fromPage = 0, toPage = 0, resolution = 0;
    bool collate = false, fullPage = false;
};

ProgramPrinter* gPrinter = nullptr;
std::optional<PrinterSetup> gSetup; // the setup of a printer that was dropped

ProgramPrinter* freshPrinter() {
    auto p = std::make_unique<ProgramPrinter>(QPrinter::HighResolution);
    if (!gSetup) {
        // Without a printer the page would follow the locale; the drawing's
        // tiles are A4 then.
        if (QPrinterInfo::defaultPrinter().isNull()) p->setPageSize(QPageSize(QPageSize::A4));
        return p.release();
    }
    const PrinterSetup& s = *gSetup;
    if (s.format == QPrinter::NativeFormat && !s.printerName.isEmpty()) p->setPrinterName(s.printerName);
    p->setOutputFormat(s.format);
    if (s.format == QPrinter::PdfFormat) p->setOutputFileName(s.outputFile);
    p->setPageLayout(s.layout);
    if (s.resolution > 0) p->setResolution(s.resolution);
    p->setColorMode(s.colorMode);
    p->setDuplex(s.duplex);
    p->setPageOrder(s.order);
    p->setCopyCount(s.copies);
    p->setCollateCopies(s.collate);
    p->setFullPage(s.fullPage);
    p->setPrintRange(s.range);
    p->setFromTo(s.fromPage, s.toPage);
    p->setDocName(s.docName);
    p->setCreator(s.creator);
    gSetup.reset();
    return p.release();
}
} // namespace

QPrinter& plotPrinter() {
    if (!gPrinter) gPrinter = freshPrinter();
    return *gPrinter;
}

void discardPlotPrinter() noexcept {
    ProgramPrinter* p = std::exchange(gPrinter, nullptr);
    if (!p) return;
    try {
        // Read from the engine, which keeps each setting as a value the
        // toolkit shares: copies, not new memory.
        PrinterSetup s;
        s.format = p->outputFormat();
        s.printerName = p->printerName();
        s.outputFile = p->outputFileName();
        s.layout = p->pageLayout();
        s.resolution = p->resolution();
        s.colorMode = p->colorMode();
        s.duplex = p->duplex();
        s.order = p->pageOrder();
        s.copies = p->copyCount();
        s.collate = p->collateCopies();
        s.fullPage = p->fullPage();
        s.range = p->printRange();
        s.fromPage = p->fromPage();
        s.toPage = p->toPage();
        s.docName = p->docName();
        s.creator = p->creator();
        gSetup = std::move(s);
    } catch (...) { // the fresh printer starts from the defaults and asks where to print
    }
    p->forgetPainter();
    delete p; // its engine, with the dropped document's buffers
}

PrinterPage plotPrinterPage() {
    const QRectF sheet = plotPrinter().pageLayout().fullRectPoints();
    PrinterPage page;                                             // A4 unless the printer gives a real size
    const double w = sheet.width() * 20, h = sheet.height() * 20; // 20 twips per point
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0) {
        page.widthTwips = w;
        page.heightTwips = h;
    }
    return page;
}

void proposeFileInWorkingFolder(QPrintDialog& dlg, const QPrinter& printer) {
    // A file the user chose stays as chosen.
    if (!printer.outputFileName().isEmpty()) return;
    auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!name) return;
    QString file = QFileInfo(name->text()).fileName();
    if (file.isEmpty()) file = QStringLiteral("print.pdf");
    name->setText(QDir(QString::fromStdString(daZire::executableFolder())).filePath(file));
}

bool plotPrinterSetup(QWidget* parent) {
    QPrintDialog dlg(&plotPrinter(), parent);
    proposeFileInWorkingFolder(dlg, plotPrinter());
    return dlg.exec() == QDialog::Accepted;
}

std::function<bool(QPrinter&)>& plotPrintTargetChooser() {
    static std::function<bool(QPrinter&)> chooser = [](QPrinter& p) {
        const ReserveLent lent;
        QPrintDialog dlg(&p, nullptr);
        proposeFileInWorkingFolder(dlg, p);
        return dlg.exec() == QDialog::Accepted;
    };
    return chooser;
}
