/*
 * Builds the zodiac sections from the twelve sign routines in kSigns, each wrapped so that it
 * first writes its height into the panel's txtZodiacsize box and then draws. Three sections are
 * made: 1 m signs at the sheet's angles, and 0.75 m and 0.5 m signs upright only.
 */
#include "GlyphSheet.h"

#include "forms/Controls.h"
#include "glyphs/Glyphs.h"

#include <iterator>

namespace {
using SignRoutine = void (*)(double, double, double, double);
struct Sign {
    const char* name;
    SignRoutine draw;
};
const Sign kSigns[] = {
    {"Aries", DrawSignAries},         {"Taurus", DrawSignTaurus},     {"Gemini", DrawSignGemini},
    {"Cancer", DrawSignCancer},       {"Leo", DrawSignLeo},           {"Virgo", DrawSignVirgo},
    {"Libra", DrawSignLibra},         {"Scorpio", DrawSignScorpio},   {"Sagittarius", DrawSignSagittarius},
    {"Capricorn", DrawSignCapricorn}, {"Aquarius", DrawSignAquarius}, {"Pisces", DrawSignPisces},
};

// The twelve signs drawn `height` metres tall; each cell shows the sign's
// nominal box so that sizes and uprightness can be compared by eye.
SheetSection signs(const std::string& title, double height, std::vector<double> angles) {
    // Cells are 1.15 m at every size, and the sign height doubles as the nominal box side so each
    // cell shows the box.
    SheetSection section{title, 1.15, {}, std::move(angles), height};
    // std::to_string writes six decimals, so the box receives "1.000000", "0.750000" or
    // "0.500000".
    const std::string size = std::to_string(height);
    for (const Sign& sign : kSigns)
        section.glyphs.push_back({sign.name, [draw = sign.draw, size](double x, double y, double angle) {
                                      mainForm().txt("txtZodiacsize").setText(size);
                                      draw(x, y, angle, 0);
                                  }});
    return section;
}
} // namespace

std::vector<SheetSection> zodiacSections() {
    // The empty list gives the 1 m section the angles passed to renderSheet; the smaller sizes are
    // drawn at 90 degrees only.
    return {signs("Zodiac signs 1 m tall (DrawSign routines)", 1, {}),
            signs("Zodiac signs 0.75 m tall", 0.75, {90}), signs("Zodiac signs 0.5 m tall", 0.5, {90})};
}
