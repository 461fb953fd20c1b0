// Shared engine pieces: the arctangent of a quotient and the sign its quadrant
// tests read.
#include "engines/common/EngineKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace engine;

namespace {

// The sign handed back is the sign of sin A for the A left behind, whether A
// is read off the quotient or, where the quotient cannot be taken, its limit:
// a right angle on the side of the numerator (the sun due east or west), or 0
// for 0 / 0 (the sun in the zenith). Nothing of the A before is kept.
TEST(EngineKit, ArctangentOfAQuotientGivesTheSignOfItsSine) {
    const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
    struct Case {
        double num, den, before;
        bool fresh;
    } cases[] = {
        {1, 2, 9, true},
        {-1, 2, 9, true},
        {1, -2, 9, true},
        {0.0, 1, 9, true},
        {-0.0, 1, 9, true},
        {0.0, -1, 9, true},
        {tiny, 1, 9, true},
        {-tiny, 3, 9, true},
        {huge, 2, 9, true},
        {1e-10, tiny * 4, 9, false},
        {3, 1e-300, 9, true},
        {1, 0, 3, false},
        {1, 0, -3, false},
        {-2, 0.0, 4, false},
        {huge, 0.5, 2, false}, // overflow
        {huge, -0.25, -0.0, false},
        {-1e-10, -tiny * 4, 9, false},
        {0.0, 0.0, 5, false},
        {-0.0, 0.0, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.num << " / " << c.den);
        double A = c.before;
        const int sign = atanOfQuotient(c.num, c.den, A);
        if (c.fresh)
            EXPECT_EQ(A, std::atan(c.num / c.den));
        else
            EXPECT_EQ(A, Sgn(c.num) * (std::numbers::pi / 2));
        EXPECT_EQ(sign, Sgn(std::sin(A)));
    }
}

} // namespace
