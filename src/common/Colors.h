#pragma once
// Colours are 32-bit integers R + 256 G + 65536 B (red in the low byte).
#include <cstdint>

constexpr int32_t RGB(int r, int g, int b) { return int32_t(r) | (int32_t(g) << 8) | (int32_t(b) << 16); }
constexpr int32_t kWhite = 0xFFFFFF;

// Black or white, whichever reads on a background of this colour.
constexpr int32_t ContrastingColor(int32_t back) {
    const int r = back & 0xFF, g = (back >> 8) & 0xFF, b = (back >> 16) & 0xFF;
    return 299 * r + 587 * g + 114 * b < 128000 ? kWhite : 0;
}

// The standard 16-colour palette; an index outside 0..15 is wrapped into it.
int32_t Palette16(int index);
int32_t QBColor(int index);

// The display options: plot background and colour mode.
class clsOptions {
  public:
    int32_t IXBackColor() const { return back_; }
    void IXBackColor(int32_t c) { back_ = c; }
    bool IXMultiColor() const { return multi_; }
    void IXMultiColor(bool m) { multi_ = m; }

  private:
    int32_t back_ = 0;
    bool multi_ = true;
};

clsOptions& gOptions();

// Palette colour for an index under the display options.
int32_t Colore(double index);

// Contrast of two colours, 1 (alike) to 21 (black and white): the ratio of
// their relative luminances (sRGB), each plus 0.05, the lighter over the darker.
double ContrastRatio(int32_t a, int32_t b);

// The colour to draw on a white background: the exchange Colore makes on
// white (light grey becomes dark grey, white becomes black), and any other
// colour that would stand out from white by less than 3:1 at half its
// intensity (light cyan becomes cyan, light yellow brown), which always does.
int32_t ReadableOnWhite(int32_t color);
