// Julian day, sun position and equation of time, held against almanac values:
// the board's own figures as literals, the accurate ones (ERFA, IAU 2006/2000A
// apparent sun) as the band the board's short series may stray within.
#include "BoardFixture.h"

#include "common/DialState.h"

#include <cmath>

namespace {
struct Instant {
    const char* year;
    const char* month;
    double day, h, m, s;
};

double julianDay(frmDeclin& b, const Instant& t, std::string* dayOut = nullptr, std::string* monthOut = nullptr) {
    std::string MM = t.month, giorno = std::to_string(int(t.day));
    b.EqTempo(t.year, MM, giorno, t.h, t.m, t.s);
    if (dayOut) *dayOut = giorno;
    if (monthOut) *monthOut = MM;
    return b.mJulianDay;
}

TEST_F(BoardTest, JulianDayAcrossTheCalendars) {
    struct Case {
        Instant t;
        double jd;
    } cases[] = {
        {{"1957", "10", 4, 19, 26, 24}, 2436116.31},  // Sputnik 1
        {{"333", "1", 27, 12, 0, 0}, 1842713.0},      // Julian calendar
        {{"1582", "10", 4, 12, 0, 0}, 2299160.0},     // last Julian day
        {{"1582", "10", 15, 0, 0, 0}, 2299160.5},     // first Gregorian day
        {{"-1000", "2", 29, 0, 0, 0}, 1355866.5},
        {{"-4712", "1", 1, 12, 0, 0}, 0.0},
        {{"2000", "1", 1, 12, 0, 0}, 2451545.0},
        {{"2024", "6", 21, 0, 0, 0}, 2460482.5},
        {{"2024", "1", 5, 25, 0, 0}, 2460315.54167}, // 25 h: the next day at 1 h
        {{"2024", "1", 5, 24, 0, 0}, 2460315.5},     // 24 h stays: day + 1.00000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.t.year) + "-" + c.t.month);
        EXPECT_NEAR(julianDay(*board, c.t), c.jd, 1e-9);
    }
    // The day fraction is rounded to five decimals.
    EXPECT_NEAR(julianDay(*board, {"2024", "1", 5, 23, 59, 59}), 2460315.49999, 1e-9);
    EXPECT_NEAR(board->mDial.gJulianT, (2460315.49999 - 2415020) / 36525, 1e-15);
}

TEST_F(BoardTest, DayAndMonthComeBackAsTwoDigitTextsWithoutCarry) {
    struct Case {
        Instant t;
        const char *day, *month;
    } cases[] = {
        {{"2024", "6", 7, 12, 0, 0}, "07", "06"},
        {{"2024", "1", 5, 25, 0, 0}, "06", "01"},
        {{"2024", "1", 31, 25, 0, 0}, "32", "01"}, // no month carry
        {{"2024", "3", 1, -1, 0, 0}, "00", "03"},  // nor backwards
        {{"2024", "12", 15, 10, 0, 0}, "15", "12"},
    };
    for (const auto& c : cases) {
        std::string day, month;
        julianDay(*board, c.t, &day, &month);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(month, c.month);
    }
    // February belongs to the year before in the Julian day formula; March does not.
    julianDay(*board, {"2024", "2", 10, 0, 0, 0});
    EXPECT_EQ(board->mDial.gAuxA, 20); // Int(2023 / 100)
    julianDay(*board, {"1999", "3", 10, 0, 0, 0});
    EXPECT_EQ(board->mDial.gAuxA, 19);
    EXPECT_EQ(board->mDial.gAuxB, -13);
}

TEST_F(BoardTest, SunAgainstTheAlmanac) {
    struct Case {
        Instant t;
        double decl, declTrue;      // degrees
        double raHours, raTrue;     // decimal hours (the board's is not reduced to 24 h)
        double eq, eqTrue;          // minutes
    } cases[] = {
        {{"1992", "10", 13, 0, 0, 0}, -7.78527, -7.78407, 13 + 13 / 60.0 + 31.46 / 3600, 13 + 13 / 60.0 + 30.90 / 3600,
         13.7111, 13.7065},
        {{"2000", "1", 1, 12, 0, 0}, -23.03325, -23.03243, 18 + 45 / 60.0 + 10.11 / 3600, 18 + 45 / 60.0 + 6.81 / 3600,
         -3.3010, -3.2853},
        {{"2024", "2", 11, 12, 0, 0}, -14.09225, -14.09643, 21 + 38 / 60.0 + 26.82 / 3600,
         21 + 38 / 60.0 + 25.04 / 3600, -14.2272, -14.1932},
        {{"2024", "3", 20, 12, 0, 0}, 0.14958, 0.14651, 24.023004, 1 / 60.0 + 21.04 / 3600, -7.2910, -7.3089},
        {{"2024", "6", 21, 12, 0, 0}, 23.43469, 23.43684, 6 + 2 / 60.0 + 39.44 / 3600, 6 + 2 / 60.0 + 37.52 / 3600,
         -1.9252, -1.9217},
        {{"2024", "11", 3, 12, 0, 0}, -15.30123, -15.30037, 14 + 36 / 60.0 + 32.30 / 3600,
         14 + 36 / 60.0 + 30.20 / 3600, 16.4864, 16.4504},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.t.year) + "-" + c.t.month + "-" + std::to_string(int(c.t.day)));
        std::string MM = c.t.month, giorno = std::to_string(int(c.t.day));
        const double E = board->EqTempo(c.t.year, MM, giorno, c.t.h, c.t.m, c.t.s);
        const double decl = board->mDial.gSunDecl * 180 / board->mDial.gPi;
        EXPECT_NEAR(decl, c.decl, 6e-6);
        EXPECT_NEAR(board->mRightAscension, c.raHours, 0.006 / 3600);
        EXPECT_NEAR(E, c.eq, 6e-5);
        // Within the bands of the short series.
        EXPECT_NEAR(decl, c.declTrue, 0.01);
        EXPECT_NEAR(std::remainder(board->mRightAscension - c.raTrue, 24.0), 0, 6.0 / 3600);
        EXPECT_NEAR(E, c.eqTrue, 0.1);
        // The split figures agree with the decimal hours and minutes.
        EXPECT_EQ(board->mRaHours, std::floor(board->mRightAscension));
        EXPECT_NEAR(board->mRaHours + board->mRaMinutes / 60 + board->mRaSeconds / 3600, board->mRightAscension,
                    1e-12);
        EXPECT_EQ(board->mEqMinutes + board->mEqFraction, E);
        EXPECT_LT(std::fabs(board->mEqFraction), 1);
        EXPECT_GE(board->mEqMinutes * E, 0); // the whole minutes carry E's sign
    }
}

TEST_F(BoardTest, EquationOfTimeFigures) {
    EXPECT_EQ(frmDeclin::EquationOfTimeFigures(-3.5, -3, -0.5), "-3  30.00       -3.5000");
    EXPECT_EQ(frmDeclin::EquationOfTimeFigures(1.25, 1, 0.25), " 1  15.00       1.2500");
    EXPECT_EQ(frmDeclin::EquationOfTimeFigures(0.25, 0, 0.25), " 0  15.00       0.2500");
}
} // namespace
