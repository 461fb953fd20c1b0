// zodiacsheet [out.png]: draws every zodiac sign through the plot control at a
// few rotations and sizes and paints the recorded display list into a PNG.
// Rows are signs; columns are the poses below. Each cell shows the sign's
// nominal box (grey) so that sizes and uprightness can be compared by eye.
#include "app/InputPanel.h"
#include "forms/Controls.h"
#include "glyphs/Glyphs.h"
#include "plot/Plot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {
using SignFn = void (*)(double, double, double, double);
struct SignEntry {
    const char* name;
    SignFn draw;
};
const SignEntry kSigns[] = {
    {"Aries", DrawSignAries},         {"Taurus", DrawSignTaurus},     {"Gemini", DrawSignGemini},
    {"Cancer", DrawSignCancer},       {"Leo", DrawSignLeo},           {"Virgo", DrawSignVirgo},
    {"Libra", DrawSignLibra},         {"Scorpio", DrawSignScorpio},   {"Sagittarius", DrawSignSagittarius},
    {"Capricorn", DrawSignCapricorn}, {"Aquarius", DrawSignAquarius}, {"Pisces", DrawSignPisces},
};
// One column of the sheet: the sign's angle in degrees (90 upright) and its height.
struct Pose {
    double angle, height; // degrees, metres
};
// Seven poses: five 1 m turns, then upright at 0.5 m and at 0.75 m.
const Pose kPoses[] = {{90, 1}, {0, 1}, {45, 1}, {180, 1}, {-90, 1}, {90, 0.5}, {90, 0.75}};

constexpr double kCell = 1.15; // metres between sign centres (the plot keeps points within 15 m)
// A mutable global so the px and py lambdas, which capture nothing, can read the value set from
// the command line.
double pixelsPerMetre = 80;    // pixels per metre (second argument)
constexpr int kLabel = 110;    // pixels for the row labels

QColor colour(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const char* out = argc > 1 ? argv[1] : "zodiac_sheet.png";
    // The scale is held within 10 to 400 px/m; a non-numeric argument reads as 0 and so becomes
    // 10.
    if (argc > 2) pixelsPerMetre = std::clamp(std::atof(argv[2]), 10.0, 400.0);

    Form form{"MDIForm1"};
    buildInputPanel(form);
    setMainForm(&form);
    daZire zire;
    setPlotFactory([&]() -> daZire& { return zire; });
    const int cols = int(std::size(kPoses)), rows = int(std::size(kSigns));
    // The whole grid spans 7 * 1.15 = 8.05 m by 12 * 1.15 = 13.8 m, inside the 15 m the plot
    // keeps.
    zire.QuadranteL(15);
    zire.QuadranteH(15);
    zire.ShiftX(0.5);
    zire.ShiftY(0.5);

    // Sign centres in dial metres (y up): row r, column c.
    auto centre = [](int r, int c) { return std::pair{kCell * (c + 0.5), -kCell * (r + 0.5)}; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The sign routines read their size from the panel, so the pose height is written
            // before every draw.
            form.txt("txtZodiacsize").setText(std::to_string(kPoses[c].height));
            auto [x, y] = centre(r, c);
            kSigns[r].draw(x, y, kPoses[c].angle, 0);
        }

    // At the default 80 px/m the picture comes out about 754 by 1134 pixels.
    const int width = kLabel + int(cols * kCell * pixelsPerMetre),
              height = 30 + int(rows * kCell * pixelsPerMetre);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Plot metres (y down, as recorded) to pixels.
    auto px = [](double X) { return kLabel + X * pixelsPerMetre; };
    // Recorded y already points down, so row r's centre sits at Y = 1.15 * (r + 0.5) metres.
    auto py = [](double Y) { return 30 + Y * pixelsPerMetre; };

    p.setPen(Qt::lightGray);
    for (int c = 0; c < cols; ++c)
        p.drawText(QPointF(px(kCell * c) + 8, 20),
                   QString("%1° h%2").arg(kPoses[c].angle).arg(kPoses[c].height));
    for (int r = 0; r < rows; ++r) {
        p.setPen(Qt::lightGray);
        p.drawText(QPointF(8, py(kCell * (r + 0.5)) + 5), kSigns[r].name);
        p.setPen(QPen(QColor(70, 70, 70), 1));
        for (int c = 0; c < cols; ++c) {
            auto [x, y] = centre(r, c);
            // The nominal box turns with the sign.
            const double half = kPoses[c].height / 2, t = (kPoses[c].angle - 90) * std::numbers::pi / 180;
            QPolygonF box;
            for (auto [a, b] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
                const double u = a * half, v = b * half;
                box << QPointF(px(x + u * std::cos(t) - v * std::sin(t)),
                               py(-(y + u * std::sin(t) + v * std::cos(t))));
            }
            p.drawPolygon(box);
        }
    }

    // One cursor per record list; DrawKinds gives the interleaved order, so shapes paint in the
    // order they were recorded, and a kind other than L, C or P is passed over without moving any
    // cursor.
    size_t li = 0, si = 0, pi = 0;
    for (char kind : zire.DrawKinds()) {
        if (kind == 'L') {
            const LineRecord& l = zire.LineRecords()[li++];
            p.setPen(QPen(colour(l.Color), 1.2));
            p.drawLine(QPointF(px(l.X1), py(l.Y1)), QPointF(px(l.X2), py(l.Y2)));
        } else if (kind == 'C') {
            const ShapeRecord& s = zire.ShapeRecords()[si++];
            p.setPen(QPen(colour(s.Color), 1.2));
            // The absolute value keeps a negative recorded radius from flipping the box.
            const double R = std::fabs(s.X2) * pixelsPerMetre;
            const QRectF box(px(s.X1) - R, py(s.Y1) - R, 2 * R, 2 * R);
            const double start = s.Extra1.number, end = s.Extra2.number;
            // An end angle of 0 means a full circle.
            if (end == 0) {
                p.drawEllipse(box);
            } else {
                // The span is brought into (0, 2π]: start 0.2 with end 2.9 gives 2.7 rad, while
                // start 2.9 with end 0.2 gives −2.7 + 2π ≈ 3.58 rad.
                double span = std::fmod(end - start, 2 * std::numbers::pi);
                if (span <= 0) span += 2 * std::numbers::pi;
                // Qt measures arcs in sixteenths of a degree, so 2.7 rad becomes about 154.7
                // degrees, rounded to 2475.
                const double toSixteenths = 180 / std::numbers::pi * 16;
                p.drawArc(box, int(std::lround(start * toSixteenths)), int(std::lround(span * toSixteenths)));
            }
        } else if (kind == 'P') {
            const PointRecord& q = zire.PointRecords()[pi++];
            // Points get a 3 pixel pen so single dots stay visible.
            p.setPen(QPen(colour(q.Color), 3));
            p.drawPoint(QPointF(px(q.X1), py(q.Y1)));
        }
    }
    p.end();
    if (!image.save(out)) {
        std::fprintf(stderr, "cannot write %s\n", out);
        return 1;
    }
    std::printf("%s: %zu lines, %zu circles and arcs, %zu points\n", out, zire.LineRecords().size(),
                zire.ShapeRecords().size(), zire.PointRecords().size());
    // The hooks are cleared before the local form and plot are destroyed.
    setPlotFactory(nullptr);
    setMainForm(nullptr);
    return 0;
}
