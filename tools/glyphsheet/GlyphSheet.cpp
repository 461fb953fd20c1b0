/*
 * Lays out and paints the sheet by stacking sections vertically, each with a title strip, a row of
 * glyph names and one row of square cells per angle; the section with the most glyphs sets the
 * image width. For every cell the plot's display list is cleared, the glyph draws itself at the
 * dial origin, and DisplayListPainter maps what was recorded onto the cell centre at the section's
 * pixels per metre. A StepFailure thrown by a glyph is written in red in its cell and the sheet
 * carries on. The plot is cleared once more at the end so no glyph's records remain.
 */
#include "GlyphSheet.h"

#include "DisplayListPainter.h"

#include "common/Failure.h"
#include "plot/Plot.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kCell = 150;  // pixels per cell
constexpr int kLabel = 70;  // left column with the angles
constexpr int kTitle = 34;  // section title
constexpr int kHeader = 22; // glyph names above the columns

// A section's own angles win; an empty list falls back to the angles of the whole sheet.
const std::vector<double>& anglesOf(const SheetSection& s, const std::vector<double>& sheetAngles) {
    return s.anglesDeg.empty() ? sheetAngles : s.anglesDeg;
}

// Five angles give 34 + 22 + 5 * 150 = 806 pixels for the section.
int heightOf(const SheetSection& s, const std::vector<double>& sheetAngles) {
    return kTitle + kHeader + int(anglesOf(s, sheetAngles).size()) * kCell;
}

// The glyph's nominal box of side `side` pixels, turned with its up direction.
QPolygonF nominalBox(QPointF centre, double side, double upRad) {
    // Subtracting a quarter turn makes an up direction of 90 degrees leave the box unturned, and 0
    // degrees turn it a quarter turn clockwise.
    const double t = upRad - std::numbers::pi / 2, half = side / 2;
    QPolygonF box;
    for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
        const double u = a * half, v = b * half;
        // Dial y points up, the picture's down.
        box << centre + QPointF(u * std::cos(t) - v * std::sin(t), -(u * std::sin(t) + v * std::cos(t)));
    }
    return box;
}
} // namespace

QImage renderSheet(const std::vector<SheetSection>& sections, const std::vector<double>& anglesDeg) {
    // Starting at 1 keeps the picture at least one cell wide (70 + 150 = 220 pixels) even if every
    // section is empty.
    size_t columns = 1;
    int height = 0;
    for (const SheetSection& s : sections) {
        columns = std::max(columns, s.glyphs.size());
        height += heightOf(s, anglesDeg);
    }
    // The height is held to at least 1 so that an empty section list still yields a valid image.
    QImage image(kLabel + int(columns) * kCell, std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::black);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font("DejaVu Sans", 11);
    painter.setFont(font);
    daZire& z = plot();
    PaintStyle style;
    style.lineWidth = 1.2;
    style.pointWidth = 3;

    int top = 0;
    for (const SheetSection& section : sections) {
        const std::vector<double>& angles = anglesOf(section, anglesDeg);
        painter.setPen(Qt::white);
        painter.drawText(QRect(8, top, image.width() - 16, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(section.title));
        const int gridTop = top + kTitle + kHeader;
        for (size_t c = 0; c < section.glyphs.size(); ++c)
            painter.drawText(QRect(kLabel + int(c) * kCell, top + kTitle, kCell, kHeader), Qt::AlignCenter,
                             QString::fromStdString(section.glyphs[c].name));
        // The digit section, for example, gets 150 / 1.6 = 93.75 pixels per metre.
        const double pxPerMetre = kCell / section.cellMetres;
        for (size_t a = 0; a < angles.size(); ++a) {
            const int rowTop = gridTop + int(a) * kCell;
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, rowTop, kLabel, kCell), Qt::AlignCenter,
                             QString::number(angles[a]) + QChar(0x00B0));
            for (size_t c = 0; c < section.glyphs.size(); ++c) {
                const QRect cell(kLabel + int(c) * kCell, rowTop, kCell, kCell);
                painter.setPen(QPen(QColor(60, 60, 60), 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell.adjusted(0, 0, -1, -1));
                const QPointF centre = QRectF(cell).center();
                // The glyph's up direction, dim, from the point it is drawn at.
                const double up = angles[a] * std::numbers::pi / 180;
                painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
                // The guide runs 0.45 of a cell (67.5 pixels); its sine is negated because the
                // picture's y grows downwards.
                painter.drawLine(centre, centre + QPointF(std::cos(up), -std::sin(up)) * (kCell * 0.45));
                if (section.boxMetres > 0) {
                    painter.setPen(QPen(QColor(70, 70, 70), 1));
                    painter.drawPolygon(nominalBox(centre, section.boxMetres * pxPerMetre, up));
                }
                // Clearing before each glyph keeps earlier cells' strokes out of this cell.
                z.Clear();
                try {
                    section.glyphs[c].draw(0, 0, angles[a]);
                } catch (const StepFailure& e) {
                    painter.setPen(Qt::red);
                    painter.drawText(cell, Qt::AlignCenter, QString::fromUtf8(e.what()));
                }
                // The painter runs even after a failure, so any strokes the glyph recorded before
                // throwing still show.
                DisplayListPainter(painter, centre, pxPerMetre, style).paint(z);
            }
        }
        top += heightOf(section, anglesDeg);
    }
    z.Clear();
    return image;
}
