#include "GlyphSheet.h"

#include "common/Failure.h"
#include "plot/Plot.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kCell = 150;  // pixels per cell
constexpr int kLabel = 70;  // left column with the angles
constexpr int kTitle = 34;  // section title
constexpr int kHeader = 22; // glyph names above the columns

QColor fromPlot(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The plot's coordinates run with y downwards (the glyphs negate their y), as
// the picture's do: no flip here.
void paintRecords(QPainter& painter, const daZire& z, QPointF centre, double pxPerMetre) {
    for (const LineRecord& r : z.LineRecords()) {
        painter.setPen(QPen(fromPlot(r.Color), 1.2));
        painter.drawLine(centre + QPointF(r.X1, r.Y1) * pxPerMetre,
                         centre + QPointF(r.X2, r.Y2) * pxPerMetre);
    }
    for (const ShapeRecord& s : z.ShapeRecords()) {
        if (s.Kind != 'C') continue;
        const double r = std::fabs(s.X2) * pxPerMetre;
        painter.setPen(QPen(fromPlot(s.Color), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre + QPointF(s.X1, s.Y1) * pxPerMetre, r, r);
    }
}
} // namespace

QImage renderSheet(const std::vector<SheetSection>& sections, const std::vector<double>& anglesDeg) {
    size_t columns = 1;
    for (const SheetSection& s : sections) columns = std::max(columns, s.glyphs.size());
    const int sectionHeight = kTitle + kHeader + int(anglesDeg.size()) * kCell;
    QImage image(kLabel + int(columns) * kCell, int(sections.size()) * sectionHeight, QImage::Format_RGB32);
    image.fill(Qt::black);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans", 11);
    painter.setFont(font);
    daZire& z = plot();

    int top = 0;
    for (const SheetSection& section : sections) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, top, image.width() - 16, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(section.title));
        const int gridTop = top + kTitle + kHeader;
        for (size_t c = 0; c < section.glyphs.size(); ++c)
            painter.drawText(QRect(kLabel + int(c) * kCell, top + kTitle, kCell, kHeader), Qt::AlignCenter,
                             QString::fromStdString(section.glyphs[c].name));
        const double pxPerMetre = kCell / section.cellMetres;
        for (size_t a = 0; a < anglesDeg.size(); ++a) {
            const int rowTop = gridTop + int(a) * kCell;
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, rowTop, kLabel, kCell), Qt::AlignCenter,
                             QString::number(anglesDeg[a]) + QChar(0x00B0));
            for (size_t c = 0; c < section.glyphs.size(); ++c) {
                const QRect cell(kLabel + int(c) * kCell, rowTop, kCell, kCell);
                painter.setPen(QPen(QColor(60, 60, 60), 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                const QPointF centre = QRectF(cell).center();
                // The glyph's up direction, dim, from the point it is drawn at.
                const double up = anglesDeg[a] * std::numbers::pi / 180;
                painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
                painter.drawLine(centre, centre + QPointF(std::cos(up), -std::sin(up)) * (kCell * 0.45));
                z.Clear();
                try {
                    section.glyphs[c].draw(0, 0, anglesDeg[a]);
                } catch (const StepFailure& e) {
                    painter.setPen(Qt::red);
                    painter.drawText(cell, Qt::AlignCenter, QString::fromUtf8(e.what()));
                }
                paintRecords(painter, z, centre, pxPerMetre);
            }
        }
        top += sectionHeight;
    }
    z.Clear();
    return image;
}
