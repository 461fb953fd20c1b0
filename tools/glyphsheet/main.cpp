// Glyph sheet: draws the stroke glyphs at several angles into a PNG so that a
// person can look at them. Usage: glyphsheet [out.png]
#include "GlyphSheet.h"

#include "support/TestPanel.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("glyphsheet.png");

    // The glyphs read their sizes from the input panel and draw through the plot.
    TestProgram program;
    std::vector<SheetSection> sections = arabicSections();
    const QImage image = renderSheet(sections, {90, 45, 0, 180, 270});
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "glyphsheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s\n", qPrintable(out));
    return 0;
}
