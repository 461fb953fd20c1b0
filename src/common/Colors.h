#pragma once
// Colours are 32-bit integers R + 256 G + 65536 B (red in the low byte).
#include <cstdint>

constexpr int32_t RGB(int r, int g, int b) { return int32_t(r) | (int32_t(g) << 8) | (int32_t(b) << 16); }
constexpr int32_t kWhite = 0xFFFFFF;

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
