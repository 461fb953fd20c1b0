// The two instruction pictures of the utility board, drawn rather than shipped.
#include "utility/qt/BoardView.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {
void arrow(QPainter& p, QPointF a, QPointF b, double head = 10) {
    p.drawLine(a, b);
    double ang = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (double s : {-0.4, 0.4}) p.drawLine(b, b - QPointF(head * std::cos(ang + s), head * std::sin(ang + s)));
}

void text(QPainter& p, QRectF r, const QString& s, int flags = Qt::AlignLeft | Qt::TextWordWrap) {
    p.drawText(r, flags, s);
}
} // namespace

QImage drawAzInstructions() {
    // Plan view, north up: the wall, its perpendicular, the sun's direction and az.
    QImage img(640, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f("DejaVu Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QPen(Qt::black, 1));
    text(p, QRectF(20, 12, 600, 24), "How to measure the angle az (plan view, seen from above)");
    f.setBold(false);
    f.setPixelSize(13);
    p.setFont(f);

    // North arrow.
    arrow(p, QPointF(590, 110), QPointF(590, 60));
    text(p, QRectF(583, 40, 30, 18), "N");

    // The wall, declining a little to the west: a thick line with hatching behind it.
    const QPointF c(300, 160); // where the sighting is made, on the wall
    const double wallAng = qDegreesToRadians(-12.0);
    const QPointF wd(std::cos(wallAng), std::sin(wallAng));
    p.setPen(QPen(Qt::black, 5));
    p.drawLine(c - 230 * wd, c + 230 * wd);
    p.setPen(QPen(Qt::black, 1));
    const QPointF back(-wd.y(), wd.x());
    for (int i = -220; i <= 220; i += 16) {
        QPointF a = c + i * wd;
        p.drawLine(a, a - 14 * back + 8 * wd);
    }
    text(p, QRectF(40, 90, 140, 20), "WALL");

    // The perpendicular to the wall, toward the side the dial faces.
    const QPointF out = -back * -1; // points away from the hatching (southward)
    p.setPen(QPen(Qt::black, 2, Qt::DashLine));
    p.drawLine(c, c + 200 * out);
    p.setPen(QPen(Qt::black, 1));
    text(p, QRectF(c.x() + 200 * out.x() - 40, c.y() + 200 * out.y() + 4, 200, 36),
         "perpendicular to the wall", Qt::AlignHCenter | Qt::TextWordWrap);

    // The sun's direction (a shadow of a plumb line gives it on the ground).
    const double sunAng = std::atan2(out.y(), out.x()) + qDegreesToRadians(35.0);
    const QPointF sd(std::cos(sunAng), std::sin(sunAng));
    p.setPen(QPen(Qt::black, 2));
    arrow(p, c, c + 180 * sd, 14);
    const QPointF sun = c + 212 * sd;
    p.drawEllipse(sun, 16, 16);
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4;
        p.drawLine(sun + 20 * QPointF(std::cos(a), std::sin(a)), sun + 28 * QPointF(std::cos(a), std::sin(a)));
    }
    p.setPen(QPen(Qt::black, 1));
    text(p, QRectF(sun.x() - 70, sun.y() - 9, 40, 18), "SUN", Qt::AlignRight);

    // The arc of az, from the perpendicular to the sun.
    const double a0 = std::atan2(out.y(), out.x()), a1 = sunAng;
    QPainterPath arc;
    const double r = 90;
    arc.moveTo(c + r * QPointF(std::cos(a0), std::sin(a0)));
    for (int k = 1; k <= 30; ++k) {
        double a = a0 + (a1 - a0) * k / 30;
        arc.lineTo(c + r * QPointF(std::cos(a), std::sin(a)));
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(arc);
    const double am = (a0 + a1) / 2;
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    text(p, QRectF(c.x() + 105 * std::cos(am) - 15, c.y() + 105 * std::sin(am) - 10, 40, 24), "az");
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);

    // How the sign goes.
    text(p, QRectF(20, 455, 600, 140),
         "Stand with your back to the wall and look along its perpendicular. Measure the angle az between the "
         "perpendicular and the direction of the sun at a time you note (UT). az is positive when the sun "
         "stands to the right of the perpendicular (toward the west in the northern hemisphere), negative "
         "to its left. The board gives the declination of the wall D = A - az, A being the sun's azimuth "
         "from the south, west positive (south of the equator A is counted from the north and D = A + az). "
         "az = 0 gives the sun's azimuth.");
    p.end();
    return img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QImage drawSpotInstructions() {
    // The plane seen face on, the mirror's foot O, the light spot and its two coordinates.
    QImage img(570, 600, QImage::Format_RGB32);
    img.fill(QColor(255, 252, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QFont f("DejaVu Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 40, 120));
    text(p, QRectF(16, 10, 540, 40), "Surveying the light spot of a reflection dial");
    f.setBold(false);
    f.setPixelSize(13);
    p.setFont(f);

    // The dial plane.
    const QRectF plane(40, 60, 490, 330);
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.setBrush(QColor(236, 222, 190));
    p.drawRect(plane);
    p.setPen(QColor(90, 70, 40));
    text(p, QRectF(plane.left() + 8, plane.top() + 6, 200, 18), "dial plane (seen face on)");

    // The foot O of the perpendicular from the mirror, and the axes.
    const QPointF O(200, 300);
    p.setPen(QPen(QColor(0, 90, 200), 2));
    arrow(p, O, QPointF(500, 300), 12);
    arrow(p, O, QPointF(200, 80), 12);
    p.setPen(QColor(0, 90, 200));
    text(p, QRectF(485, 304, 40, 18), "x");
    text(p, QRectF(206, 76, 40, 18), "z");

    // The mirror over O (drawn as a small ellipse: it stands off the plane).
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(180, 220, 255));
    p.drawEllipse(O, 14, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    text(p, QRectF(O.x() - 110, O.y() + 14, 220, 36), "O: foot of the mirror's perpendicular",
         Qt::AlignHCenter | Qt::TextWordWrap);

    // The light spot and its coordinates.
    const QPointF spot(400, 150);
    QRadialGradient glow(spot, 26);
    glow.setColorAt(0, QColor(255, 255, 120));
    glow.setColorAt(1, QColor(255, 170, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(spot, 26, 26);
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(spot, 7, 7);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
    p.drawLine(spot, QPointF(spot.x(), O.y()));
    p.drawLine(spot, QPointF(O.x(), spot.y()));
    p.setPen(QColor(200, 30, 30));
    text(p, QRectF(300, 312, 120, 18), "x of the spot");
    text(p, QRectF(96, 140, 100, 36), "z of the spot", Qt::AlignRight | Qt::TextWordWrap);
    p.setPen(Qt::black);
    text(p, QRectF(spot.x() + 14, spot.y() - 30, 110, 18), "light spot");

    // The sun's ray and its reflection, in a small side view.
    const QRectF side(40, 405, 200, 120);
    p.setPen(QPen(QColor(90, 70, 40), 3));
    p.drawLine(QPointF(side.left() + 20, side.top()), QPointF(side.left() + 20, side.bottom()));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    const QPointF m(side.left() + 90, side.top() + 85);
    p.drawLine(m + QPointF(-12, 10), m + QPointF(12, -10));
    p.setPen(QPen(QColor(230, 150, 0), 2));
    arrow(p, QPointF(side.right(), side.top() + 10), m, 9);
    arrow(p, m, QPointF(side.left() + 22, side.top() + 30), 9);
    p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    p.drawLine(m, QPointF(side.left() + 20, m.y()));
    p.setPen(Qt::black);
    text(p, QRectF(side.left() + 30, m.y() + 2, 60, 18), "s");
    text(p, QRectF(side.left(), side.bottom() + 2, 220, 18), "side view: mirror at distance s");

    text(p, QRectF(260, 405, 290, 190),
         "Note the time (UT) at which you mark the centre of the light spot on the plane. Measure x along the "
         "plane to the right and z upward along it, both from O, in metres. Type x and z in the reflection "
         "panel's two boxes under dec and inc (first showing x and y), with the mirror's distance s, then press "
         "Calculate on the board: it writes the mirror's declination (ds) and inclination (izs, or izh from "
         "the horizontal) in their place.");
    p.end();
    return img;
}
