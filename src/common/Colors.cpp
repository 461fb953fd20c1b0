/*
 * Maps palette indices to colours under the shared display options, and finds colours that read on
 * a white background. Colore reads gOptions() to choose between one colour and the palette. On
 * white it exchanges the entries that would not show. ContrastRatio and ReadableOnWhite measure
 * colours by sRGB relative luminance.
 */
#include "common/Colors.h"

#include "common/Failure.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int32_t kPalette[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),   RGB(128, 0, 0),   RGB(128, 0, 128),
    RGB(128, 128, 0),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
}

// The double modulo keeps negative indices in range: -1 gives (-1 + 16) % 16 = 15.
int32_t Palette16(int index) { return kPalette[((index % 16) + 16) % 16]; }
int32_t QBColor(int index) { return Palette16(index); }

clsOptions& gOptions() {
    static clsOptions options;
    return options;
}

int32_t Colore(double index) {
    int i = CInt(index);
    const clsOptions& o = gOptions();
    const bool white = o.IXBackColor() == kWhite;
    // With multicolour off, every index draws in one colour: black on white, white on any other
    // background.
    if (!o.IXMultiColor()) return white ? Palette16(0) : Palette16(15);
    if (!white) return Palette16(i);
    // On white, light grey (7) becomes dark grey (8), and indices 15 and 0 are exchanged.
    if (i == 7) i = 8;
    else if (i == 15) i = 0;
    else if (i == 0) i = 15;
    return Palette16(i);
}

namespace {
double relativeLuminance(int32_t c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Red comes from the low byte and blue from bits 16 to 23, the layout RGB() builds.
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}
} // namespace

double ContrastRatio(int32_t a, int32_t b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int32_t ReadableOnWhite(int32_t color) {
    color &= 0xFFFFFF;
    // White and light grey get the same exchange as in Colore before the ratio test.
    if (color == Palette16(15)) return Palette16(0);
    if (color == Palette16(7)) return Palette16(8);
    if (ContrastRatio(color, kWhite) >= 3) return color;
    // No channel above 128 leaves a luminance of at most 0.22: 3.9:1 or more.
    const auto half = [](int v) { return (v + 1) / 2; };
    return RGB(half(color & 0xFF), half((color >> 8) & 0xFF), half((color >> 16) & 0xFF));
}
