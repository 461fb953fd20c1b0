/*
 * Replays a plot's recorded display list onto a QPainter. paint walks DrawKinds in drawing order
 * and takes the next point, line or shape record for each kind, feeding it to a Device over a
 * ToolBackend that works in pixels. After all primitives, it draws the texts. paintDisplayList
 * makes a black image the size of the world rectangle and places the rectangle's top-left on pixel
 * (0, 0); savePicture writes the image as a PNG.
 */
#include "DisplayListPainter.h"

#include "common/Failure.h"
#include "forms/qt/Binder.h"
#include "plot/Device.h"
#include "plot/daZire.h"
#include "plot/qt/PainterBackend.h"

#include <QFont>
#include <QPen>

#include <cstdio>

namespace {
// The plot's screen painting on a caller's painter, one device unit a pixel,
// so that arcs, ellipses and fills follow the device's rules exactly.
class ToolBackend final : public PainterBackend {
  public:
    // pxPerTwip_ is 1 because coordinates reach the backend already in pixels (paint's X and Y
    // scale them); record line widths are multiplied by style.lineWidth.
    ToolBackend(QPainter& p, const PaintStyle& style) : p_(p), pointWidth_(style.pointWidth) {
        pxPerTwip_ = 1;
        widthUnitPx_ = style.lineWidth;
        snap_ = false;
        font_ = p.font();
    }
    void point(double x, double y, int32_t color) override {
        QPen pen(toQColor(color), pointWidth_);
        pen.setCapStyle(Qt::RoundCap);
        p_.setPen(pen);
        p_.drawPoint(map(x, y));
    }
    // Nothing is cleared: the background belongs to the caller's painter, which paintDisplayList
    // fills with black beforehand.
    void clear(int32_t) override {}

  protected:
    QPainter* painter() override { return &p_; }
    QPaintDevice* paintDevice() const override { return p_.device(); }

  private:
    QPainter& p_;
    double pointWidth_;
};
} // namespace

DisplayListPainter::DisplayListPainter(QPainter& painter, QPointF origin, double pxPerMetre, PaintStyle style)
    : painter_(painter), origin_(origin), scale_(pxPerMetre), style_(std::move(style)) {}

void DisplayListPainter::paint(const daZire& z) {
    ToolBackend backend(painter_, style_);
    Device device(&backend);
    const auto X = [&](double x) { return origin_.x() + x * scale_; };
    const auto Y = [&](double y) { return origin_.y() + y * scale_; };
    const std::vector<ShapeRecord>& shapes = z.ShapeRecords();
    // Separate cursors into the point, line and shape lists advance only when their kind is
    // consumed, so a kind past the end of its list draws nothing.
    size_t p = 0, l = 0, s = 0;
    // Boxes and circles come in the shape list in the order drawn; polyline
    // vertices in between are for drawing exchange only.
    const auto nextShape = [&]() -> const ShapeRecord* {
        while (s < shapes.size() && shapes[s].Kind == 'V') ++s;
        return s < shapes.size() ? &shapes[s++] : nullptr;
    };
    for (char kind : z.DrawKinds()) {
        skipStep([&] {
            if (kind == 'P' && p < z.PointRecords().size()) {
                const PointRecord& r = z.PointRecords()[p++];
                device.pset(X(r.X1), Y(r.Y1), r.Color);
            } else if (kind == 'L' && l < z.LineRecords().size()) {
                const LineRecord& r = z.LineRecords()[l++];
                // A recorded width below 1 is drawn as 1, and the width is reset afterwards so the
                // next record does not inherit it.
                device.setDrawWidth(std::max(1, int(r.DrawWidth)));
                device.line(X(r.X1), Y(r.Y1), X(r.X2), Y(r.Y2), r.Color);
                device.setDrawWidth(1);
            } else if (kind == 'B' || kind == 'C') {
                const ShapeRecord* r = nextShape();
                // Leaves only this step when no box or circle records remain.
                if (!r) return;
                if (r->Kind == 'B') {
                    device.fillStyle = FillStyle::Transparent;
                    // The box is filled only when Extra1 holds a Boolean true; any other type
                    // gives an outline.
                    const bool filled = r->Extra1.type == ShapeExtra::Type::Boolean && r->Extra1.boolean;
                    device.box(X(r->X1), Y(r->Y1), X(r->X2), Y(r->Y2), r->Color, filled);
                } else {
                    device.fillStyle = r->FillColor >= 0 ? FillStyle::Solid : FillStyle::Transparent;
                    device.FillColor = r->FillColor;
                    // The radius is scaled but not offset: X2 = 0.5 at 100 px per metre gives 50
                    // px.
                    const double cx = X(r->X1), cy = Y(r->Y1), radius = r->X2 * scale_;
                    // Extra2 equal to zero means a full circle; otherwise an arc from Extra1 to
                    // Extra2, with Y2 passed in both cases.
                    if (r->Extra2.number == 0)
                        device.circle(cx, cy, radius, r->Color, r->Y2);
                    else
                        device.arc(cx, cy, radius, r->Color, r->Extra1.number, r->Extra2.number, r->Y2);
                }
            }
        });
    }

    // Saves the painter state so the font and pen set for the texts do not leak to the caller.
    painter_.save();
    if (style_.textPixels > 0) {
        QFont f = painter_.font();
        f.setPixelSize(style_.textPixels);
        painter_.setFont(f);
    }
    painter_.setPen(style_.textColor);
    for (const TextRecord& t : z.TextRecords()) {
        // Texts at exactly (0, 0) are skipped unless textsAtOrigin is set.
        if (!style_.textsAtOrigin && t.X1 == 0 && t.Y1 == 0) continue;
        const QString text = QString::fromStdString(t.Text).trimmed();
        if (!text.isEmpty()) painter_.drawText(QPointF(X(t.X1), Y(t.Y1)), text);
    }
    painter_.restore();
}

QImage paintDisplayList(const daZire& z, const QRectF& world, double pxPerMetre, const PaintStyle& style) {
    // Sizes are truncated and at least 1 pixel: 2.5 m at 40 px per metre gives 100 px.
    QImage image(std::max(1, int(world.width() * pxPerMetre)), std::max(1, int(world.height() * pxPerMetre)),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a world top-left of (-1, -2) at 10 px per metre, the origin is (10, 20), so that corner
    // lands on pixel (0, 0).
    DisplayListPainter(painter, -world.topLeft() * pxPerMetre, pxPerMetre, style).paint(z);
    return image;
}

bool savePicture(const QImage& image, const QString& file) {
    if (image.save(file, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}
