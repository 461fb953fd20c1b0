/*
 * Builds the two Arabic numeral sections of the glyph sheet: single digits 0-9 in 1.6 m cells and
 * hour numbers 1-12 in 1.8 m cells. Each glyph's draw lambda first writes the numeral height into
 * the panel's txtArabi box and then calls its drawing routine, so the panel must exist before the
 * sheet is rendered.
 */
#include "GlyphSheet.h"

#include "forms/Controls.h"
#include "glyphs/Glyphs.h"

namespace {
// One metre tall numerals: a cell of 1.6 m holds a digit at any angle, one of
// 1.8 m a two-digit number.
void setHeight() {
    mainForm().txt("txtArabi").setText("1");
}
} // namespace

std::vector<SheetSection> arabicSections() {
    using Routine = void (*)(double, double, double, double, int);
    // Indexed by digit: 0, 1, 2 and 4 share one routine, 5, 6, 7 and 9 another, while 3 and 8 each
    // have their own.
    const Routine routines[10] = {DrawDigit0124, DrawDigit0124, DrawDigit0124, DrawDigit3, DrawDigit0124,
                                  DrawDigit5679, DrawDigit5679, DrawDigit5679, DrawDigit8, DrawDigit5679};
    SheetSection digits{"Arabic digits 0-9 (digit routines)", 1.6, {}};
    for (int d = 0; d <= 9; ++d)
        digits.glyphs.push_back(
            {std::to_string(d), [routine = routines[d], d](double x, double y, double angle) {
                 setHeight();
                 // The digit routines take the angle in radians, so the sheet's degrees are
                 // converted here, while ArabicNumber below gets degrees unchanged.
                 routine(x, y, angle * 3.141592654 / 180, d, 2);
             }});
    SheetSection hours{"Arabic hour numbers 1-12 (ArabicNumber)", 1.8, {}};
    for (int n = 1; n <= 12; ++n)
        hours.glyphs.push_back({std::to_string(n), [n](double x, double y, double angle) {
                                    setHeight();
                                    // The last argument is 1 for hours 1-9 and 2 for 10-12.
                                    ArabicNumber(x, y, angle, n, n > 9 ? 2 : 1);
                                }});
    return {digits, hours};
}
