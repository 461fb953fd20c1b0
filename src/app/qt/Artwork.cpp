/*
 * Draws a horizontal sundial into a square, transparent pixmap of any size, and builds the
 * application icon from several such pictures. The face is a shaded disc. Hour lines fan out from
 * the style's foot by the horizontal-dial rule at latitude 45. An optional shadow wedge and then
 * the edge-on gnomon with its red tip are painted last, so they lie over the lines.
 */
#include "app/qt/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

QPixmap drawSundialPicture(int size, bool withShadow) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // c is the centre and r the dial radius; every length below scales from r, so the picture
    // keeps its look at each size.
    const double c = size / 2.0, r = size * 0.46;
    QRadialGradient g(QPointF(c * 0.8, c * 0.7), r * 1.3);
    g.setColorAt(0, QColor(244, 232, 205));
    g.setColorAt(1, QColor(198, 176, 132));
    p.setBrush(g);
    p.setPen(QPen(QColor(110, 88, 55), std::max(1.0, size / 64.0)));
    p.drawEllipse(QPointF(c, c), r, r);
    // Hour lines of a horizontal dial at latitude 45: tan(X) = sin(phi) tan(H).
    const double phi = 45.0 * M_PI / 180.0;
    const QPointF foot(c, c + r * 0.55);
    p.setPen(QPen(QColor(90, 70, 40), std::max(1.0, size / 128.0)));
    for (int h = -6; h <= 6; ++h) {
        // For example, h = 2 gives an hour angle of 30 degrees, and atan(0.707 × 0.577) is about
        // 22.2 degrees from the noon line.
        double x = std::atan(std::sin(phi) * std::tan(h * 15.0 * M_PI / 180.0));
        // tan is not finite at 90 degrees, so the six o'clock lines are set to exactly ±90
        // degrees, level with the foot.
        if (std::abs(h) == 6) x = (h > 0 ? 1 : -1) * M_PI / 2;
        QPointF end(foot.x() + std::sin(x) * r * 1.3, foot.y() - std::cos(x) * r * 1.3);
        QPainterPath clip;
        clip.addEllipse(QPointF(c, c), r * 0.92, r * 0.92);
        // Lines reach 1.3 r, past the disc; the clip at 0.92 r cuts them inside the rim. Restoring
        // the painter keeps that clip off the shadow and gnomon.
        p.save();
        p.setClipPath(clip);
        p.drawLine(foot, end);
        p.restore();
    }
    if (withShadow) {
        // The shadow of the style at about ten in the morning.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 45, 25, 110));
        double a = std::atan(std::sin(phi) * std::tan(-30.0 * M_PI / 180.0));
        QPointF tip(foot.x() + std::sin(a) * r * 0.95, foot.y() - std::cos(a) * r * 0.95);
        QPolygonF sh;
        sh << foot << tip << QPointF(foot.x() + size / 40.0, foot.y());
        p.drawPolygon(sh);
    }
    // The gnomon, seen edge-on along the noon line.
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.5, size / 40.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, QPointF(c, c - r * 0.62));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 30));
    p.drawEllipse(QPointF(c, c - r * 0.62), size / 40.0 + 1, size / 40.0 + 1);
    return pm;
}

QIcon applicationIcon() {
    QIcon icon;
    // Only sizes of 32 and up get the shadow.
    for (int s : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(drawSundialPicture(s, s >= 32));
    return icon;
}
