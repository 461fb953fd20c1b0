#include "common/Loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
int64_t count(double a, double b, double s) {
    return forStep(a, b, s, [](double&) {});
}

TEST(Loop, PassCountsOfTypicalSweeps) {
    // Hour angle sweeps at the default resolutions: the variable grows by
    // repeated addition, so whether the last pass runs depends on how the sum rounds.
    EXPECT_EQ(count(-1, 1, 1), 3);
    EXPECT_EQ(count(1, 0, 1), 0);
    EXPECT_EQ(count(0, 0, 1), 1);
    EXPECT_EQ(count(5, 1, -1), 5);
    EXPECT_EQ(count(-180, 180, 0.075), 4801);
    EXPECT_EQ(count(-120, 120, 0.1), 2401);
    EXPECT_EQ(count(-23.45, 23.45, 0.05), 938);
}

TEST(Loop, ValuesAccumulate) {
    std::vector<double> seen;
    forStep(0, 1, 0.1, [&](double& v) { seen.push_back(v); });
    double acc = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], acc);
        acc += 0.1;
    }
    EXPECT_EQ(seen.size(), 11u); // ten additions of 0.1 stay just below 1
}

TEST(Loop, DegenerateStepsRunNoPassAndCapStops) {
    EXPECT_EQ(count(0, 10, 0), 0);
    EXPECT_EQ(count(0, 10, NAN), 0);
    EXPECT_EQ(count(0, 10, INFINITY), 0);
    EXPECT_EQ(count(NAN, 10, 1), 0);
    EXPECT_EQ(count(1e20, 2e20, 1), 0); // step does not move the variable
    EXPECT_THROW(count(0, 1e9, 1), StepFailure);
}

TEST(Loop, BodyMayMoveTheVariable) {
    int passes = 0;
    forStep(0, 10, 1, [&](double& v) { ++passes; v += 4; });
    EXPECT_EQ(passes, 3); // 0, 5, 10
}
} // namespace

// A budget counts what work costs: a pass whose step fails (and is caught)
// costs many empty passes, so such a loop runs out far sooner.
TEST(Loop, BudgetChargesCaughtFailuresMoreThanPasses) {
    const int64_t budget = 10000;
    for (bool failing : {false, true}) {
        int64_t passes = 0;
        bool ranOut = false;
        WorkBudget b(budget);
        try {
            forStep(1, 1e9, [&](double) {
                ++passes;
                if (failing) skipStep([] { cdiv(1, 0); });
            });
        } catch (const StepFailure&) {
            ranOut = true;
        }
        EXPECT_TRUE(ranOut);
        EXPECT_TRUE(b.exhausted());
        EXPECT_EQ(passes, failing ? budget / (1 + kFailureCost) + 1 : budget) << failing;
        EXPECT_GT(b.spent(), budget);
    }
}
