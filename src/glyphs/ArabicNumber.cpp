// Layout of an Arabic hour number: one digit on the point, or two digits side
// by side along the number's reading direction. No failure is caught here: a
// digit that fails ends the whole number and the caller goes on.
#include "glyphs/Glyphs.h"

#include "common/DialState.h"
#include "common/Numbers.h"
#include "forms/Controls.h"
#include "inputs/PanelRules.h"

#include <cmath>
#include <string>

namespace {
using DigitRoutine = void (*)(double, double, double, double, int);

DigitRoutine routineFor(double digit) {
    if (digit < 5) return digit == 3 ? DrawDigit3 : DrawDigit0124;
    return digit == 8 ? DrawDigit8 : DrawDigit5679;
}
} // namespace

void ArabicNumber(double x, double y, double angleDeg, double number, int digits) {
    DialState& g = dial();
    const double h = inputs::boxValue("txtArabi");

    // The digits come from the number's text: its sign character and first
    // digit, and for a number above 9 its last character.
    const std::string text = Str(number);
    const std::string firstText = text.substr(0, 2);
    const std::string secondText = number > 9 ? text.substr(text.size() - 1) : std::string();

    g.gLat = inputs::boxValue("txtLAT");
    const double theta = angleDeg * g.gPi / 180;
    // Half the distance between the two digit centres: 110 design units.
    const double d = (digits - 1) * (h / 2) * 110 / 150;
    const double dx = d * std::sin(theta), dy = d * std::cos(theta);

    const double first = Val(firstText);
    g.gFrameX1 = x - dx;
    routineFor(first)(g.gFrameX1, y + dy, theta, first, 2);

    // A number of one digit asked for with two has no second digit to draw.
    if (digits != 2 || secondText.empty()) return;
    const double second = Val(secondText);
    g.gFrameX1 = x + dx;
    DrawDigit0124(g.gFrameX1, y - dy, theta, second, 2);
}
