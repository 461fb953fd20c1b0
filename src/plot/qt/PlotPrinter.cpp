#include "plot/qt/PlotPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

QPrinter& plotPrinter() {
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // Without a printer the page would follow the locale; the drawing's
        // tiles are A4 then.
        if (QPrinterInfo::defaultPrinter().isNull()) p->setPageSize(QPageSize(QPageSize::A4));
        return p;
    }();
    return *printer;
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
        QPrintDialog dlg(&p, nullptr);
        proposeFileInWorkingFolder(dlg, p);
        return dlg.exec() == QDialog::Accepted;
    };
    return chooser;
}
