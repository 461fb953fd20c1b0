// Glyph sheet: draws the stroke glyphs at several angles into a PNG so that a
// person can look at them.
//   glyphsheet [OUT.png] [arabic] [zodiac]   the families named, or all of them
#include "GlyphSheet.h"

#include "DisplayListPainter.h"
#include "Headless.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("glyphsheet.png");

    // The glyphs read their sizes from the input panel and draw through the plot.
    HeadlessProgram program(15, 15, 7.5, 7.5);
    const struct {
        const char* name;
        std::vector<SheetSection> (*sections)();
    } families[] = {{"arabic", arabicSections}, {"zodiac", zodiacSections}};
    std::vector<SheetSection> sections;
    for (const auto& family : families) {
        bool wanted = argc <= 2;
        for (int a = 2; a < argc; ++a) wanted = wanted || std::strcmp(argv[a], family.name) == 0;
        if (!wanted) continue;
        std::vector<SheetSection> more = family.sections();
        sections.insert(sections.end(), more.begin(), more.end());
    }
    if (sections.empty()) {
        std::fprintf(stderr, "usage: glyphsheet [OUT.png] [arabic] [zodiac]\n");
        return 2;
    }
    if (!savePicture(renderSheet(sections, {90, 45, 0, 180, 270}), out)) return 1;
    std::printf("%s\n", qPrintable(out));
    return 0;
}
