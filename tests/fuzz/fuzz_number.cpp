// Numbers as typed: key strokes through the numeric key filter into a box,
// then the leading-number parse every engine reads the box with. A number
// either comes out finite or the parse fails as a step; nothing else.
#include "app/KeyFilter.h"
#include "common/Failure.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "forms/Host.h"

#include <algorithm>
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

// One number: a minus only first, one decimal point at most, digits.
bool oneNumber(std::string_view t) {
    for (size_t i = 0; i < t.size(); ++i)
        if (!((t[i] >= '0' && t[i] <= '9') || t[i] == '.' || (t[i] == '-' && i == 0))) return false;
    return t.find('.') == t.rfind('.');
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
    if (!oneNumber(typed)) std::abort();
    parse(typed);
    // Edits of any other route (Delete, an input method's text), judged by the
    // rule on the text they leave, at places the input picks: the typed box
    // keeps one number, and Delete is always taken, in a text from elsewhere
    // too.
    std::string box = typed, other(reinterpret_cast<const char*>(data), std::min(size, size_t(512)));
    for (size_t i = 0; i + 2 < size && i < 1024; i += 3) {
        for (std::string* t : {&box, &other}) {
            const size_t at = data[i] % (t->size() + 1);
            std::string after = *t;
            const bool erase = data[i + 1] == 0x7f;
            if (erase) after.erase(at, 1);
            else after.insert(at, reinterpret_cast<const char*>(data + i + 1), 1 + data[i + 2] % 2);
            const bool taken = OneNumberEdit(*t, after);
            if (erase && !taken) std::abort();
            if (taken) *t = after;
        }
        if (!oneNumber(box) || numberFaults(box) != 0) std::abort();
    }
    parse(box);
    parse(std::string_view(reinterpret_cast<const char*>(data), size)); // a pasted or loaded text
    return 0;
}
