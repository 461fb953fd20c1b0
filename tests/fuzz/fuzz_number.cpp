// Numbers as typed: key strokes through the numeric key filter into a box,
// then the leading-number parse every engine reads the box with. A number
// either comes out finite or the parse fails as a step; nothing else.
#include "app/KeyFilter.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void parse(std::string_view text) {
    skipStep([&] {
        const double v = Val(text);
        if (!std::isfinite(v)) std::abort();
        const std::string back = NumToText(v);
        if (!std::isfinite(Val(back))) std::abort();
    });
}

bool isShortcut(int16_t key) {
    return key == kCtrlA || key == kCtrlC || key == kCtrlV || key == kCtrlX || key == kCtrlZ;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string typed;
    for (size_t i = 0; i < size; ++i) {
        // Typed at the end of the box.
        const int16_t key = FiltroNumerico(int16_t(data[i]), typed, int(typed.size()), 0);
        if (key == 8) {
            if (!typed.empty()) typed.pop_back();
        } else if (isShortcut(key)) {
            // The clipboard and undo shortcuts reach the box as commands, not characters.
            if (FiltroNumerico(int16_t(data[i])) != key) std::abort();
        } else if (key != 0) {
            if (std::string_view("0123456789.-").find(char(key)) == std::string_view::npos) std::abort();
            typed += char(key);
        }
    }
    // One number per box: one decimal point at most, a minus only first.
    if (typed.find('.') != typed.rfind('.') || typed.find('-', 1) != std::string::npos) std::abort();
    parse(typed);
    parse(std::string_view(reinterpret_cast<const char*>(data), size)); // a pasted or loaded text
    return 0;
}
