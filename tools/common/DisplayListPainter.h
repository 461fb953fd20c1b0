#pragma once
// Paints a plot control's display list with QPainter, for the picture tools:
// lines, boxes, circles, ellipses and arcs (with the plot's own conventions),
// points and texts, in plot metres as recorded (y down) at a pixel scale.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>

class daZire;

struct PaintStyle {
    double lineWidth = 1;  // pixels per unit of a record's line width
    double pointWidth = 1; // pixels
    QColor textColor = Qt::white;
    int textPixels = 0;        // font size of the texts; 0 keeps the painter's font
    bool textsAtOrigin = true; // texts recorded at (0, 0) too (titles and notes sit there)
};

class DisplayListPainter {
  public:
    // A world point (x, y) lands on the pixel origin + (x, y) * pxPerMetre.
    DisplayListPainter(QPainter& painter, QPointF origin, double pxPerMetre, PaintStyle style = {});
    // The primitives in the order they were drawn, then the texts (their
    // baseline on the recorded point).
    void paint(const daZire& z);

  private:
    QPainter& painter_;
    QPointF origin_;
    double scale_;
    PaintStyle style_;
};

// A black picture of the world rectangle with the display list painted on it.
QImage paintDisplayList(const daZire& z, const QRectF& world, double pxPerMetre,
                        const PaintStyle& style = {});

// Saves a picture; says so on stderr when it cannot.
bool savePicture(const QImage& image, const QString& file);
