#include "plot/qt/PlotPrinter.h"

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

bool plotPrinterSetup(QWidget* parent) {
    QPrintDialog dlg(&plotPrinter(), parent);
    return dlg.exec() == QDialog::Accepted;
}

std::function<bool(QPrinter&)>& plotPrintTargetChooser() {
    static std::function<bool(QPrinter&)> chooser = [](QPrinter& p) {
        QPrintDialog dlg(&p, nullptr);
        return dlg.exec() == QDialog::Accepted;
    };
    return chooser;
}
