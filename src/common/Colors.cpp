#include "common/Colors.h"

#include "common/Failure.h"

namespace {
constexpr int32_t kPalette[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),   RGB(128, 0, 0),   RGB(128, 0, 128),
    RGB(128, 128, 0),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255)};
}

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
    if (!o.IXMultiColor()) return white ? Palette16(0) : Palette16(15);
    if (!white) return Palette16(i);
    if (i == 7) i = 8;
    else if (i == 15) i = 0;
    else if (i == 0) i = 15;
    return Palette16(i);
}
