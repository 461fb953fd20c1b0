/*
 * Tests of the numeric helpers: how Val and StrictVal read text, how Round, CInt and CLng round
 * and range-check, how numbers become text, and how checked arithmetic fails with StepFailure. Two
 * pieces of process-wide state are touched: the C numeric locale, restored from a saved copy, and
 * the decimal separator set by setLocaleDecimalSeparator, put back to '.' before each test that
 * changes it ends, so later tests see a point.
 */
#include "common/Failure.h"
#include "common/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {
// Val reads the longest leading number and ignores what follows, so "1,5" gives 1 and "2e" gives 2
// because an exponent mark without digits is dropped; text with no number gives 0.
TEST(Numbers, ValLeadingNumberParse) {
    struct { const char* in; double out; } cases[] = {
        {"", 0}, {"abc", 0}, {"  12abc", 12}, {"-0", 0}, {".2", 0.2}, {"-.5", -0.5}, {"45.7438", 45.7438},
        {"1e3", 1000}, {"1E-2", 0.01}, {"2e", 2}, {"3e+", 3}, {"-14.57", -14.57}, {"+7", 7}, {"1,5", 1},
        {"1.2.3", 1.2}, {"-", 0}, {".", 0}, {"1e-999", 0}, {"\t 8", 8},
    };
    for (auto c : cases) EXPECT_EQ(Val(c.in), c.out) << c.in;
    // "-0" equals 0 in the comparison above, so the sign bit is checked on its own: Val gives
    // positive zero.
    EXPECT_FALSE(std::signbit(Val("-0")));
    EXPECT_THROW(Val("1e999"), StepFailure);
    EXPECT_THROW(Val("-1e400"), StepFailure);
}

// A number beyond the double range is told from one too tiny for it by its
// size, not by how it is written: many zeros after the point make a tiny
// number (0), many digits before it or a large exponent a huge one (a failure).
TEST(Numbers, ValTellsTinyFromHuge) {
    // 320 nines lie above the largest double, near 1.8e308, and a thousand zeros after the point
    // lie far below the smallest one.
    const std::string zeros(1000, '0'), nines(320, '9');
    // Worked case: "0." then 1000 zeros then "1e990" is 1e-1001 times 1e990, that is 1e-11; "1"
    // then 1000 zeros then "e-1010" is 1e1000 times 1e-1010, that is 1e-10.
    struct { std::string in; double out; } tiny[] = {
        {"0." + zeros + "1", 0}, {"-0." + zeros + "1", 0}, {"." + zeros + "5e300", 0},
        {"0." + zeros + "1e990", 1e-11}, {"1e-400", 0}, {"0.001e-99999999999999999999", 0},
        {"1" + zeros + "e-1010", 1e-10}, {"4.9e-324", 4.9e-324},
    };
    for (const auto& c : tiny) {
        // Only the first 12 characters and the length are traced, since the inputs run past a
        // thousand characters.
        SCOPED_TRACE(c.in.substr(0, 12) + "... (" + std::to_string(c.in.size()) + " characters)");
        double v = -1;
        EXPECT_NO_THROW(v = Val(c.in));
        EXPECT_DOUBLE_EQ(v, c.out);
        // Tiny results, negative ones included, come back as positive zero.
        EXPECT_FALSE(std::signbit(v));
    }
    // "0.00000000001e320" is 1e-11 times 1e320, that is 1e309, above the double range, so it must
    // throw.
    const std::string huge[] = {nines, "-" + nines, "0." + zeros + "1e1500", "1e99999999999999999999",
                                "0.00000000001e320", "00000" + nines + ".5"};
    for (const std::string& h : huge)
        EXPECT_THROW(Val(h), StepFailure) << h.substr(0, 12) << "... (" << h.size() << ")";
}

// StrictVal takes only text that is a single number, with spaces allowed around it; any other
// character, a bare sign or point, or an exponent mark without digits gives an empty optional.
TEST(Numbers, StrictConversionNeedsTheWholeText) {
    struct { const char* in; double out; } numbers[] = {
        {"45.7438", 45.7438}, {" -0.5 ", -0.5}, {"0", 0}, {"-0", 0}, {".5", 0.5}, {"5.", 5}, {"+7", 7}, {"1e3", 1000},
        {"2E-1", 0.2}, {"21.55500000000037", 21.55500000000037},
    };
    for (auto c : numbers) {
        ASSERT_TRUE(StrictVal(c.in).has_value()) << c.in;
        EXPECT_EQ(*StrictVal(c.in), c.out) << c.in;
    }
    for (const char* bad : {"", "   ", "-", ".", "abc", "12abc", "1,5", "1.2.3", "2e", "3e+", "- 1", "1 2"})
        EXPECT_FALSE(StrictVal(bad).has_value()) << bad;
}

TEST(Numbers, ValIgnoresProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the pointer setlocale returns may be overwritten by its next
    // call.
    std::string saved = old ? old : "C";
    // When neither comma locale is installed the checks are skipped and the locale is still
    // restored.
    if (std::setlocale(LC_NUMERIC, "it_IT.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(Val("0.5"), 0.5);
        EXPECT_EQ(NumToText(0.5), "0.5");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Numbers, RoundHalvesToEven) {
    struct { double v; int p; double out; } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.5, 0, 0}, {1.5, 0, 2}, {1.25, 1, 1.2}, {1.35, 1, 1.4}, {0.125, 2, 0.12},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Round(c.v, c.p), c.out) << c.v;
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(-3.5), -4);
    EXPECT_EQ(CInt(32767.4), 32767);
    // 32768.5 rounds to 32768, one past the 16-bit maximum of 32767.
    EXPECT_THROW(CInt(32767.5 + 1), StepFailure);
    EXPECT_THROW(CInt(-32769), StepFailure);
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_THROW(CLng(2147483648.0), StepFailure);
    EXPECT_THROW(CInt(NAN), StepFailure);
}

// Up to 15 significant digits are shown, so 0.1 + 0.2 prints as 0.3 and 1/3 as fifteen threes;
// from 1e15 up, and for very small values such as 1.5e-20, the E form is used.
TEST(Numbers, DefaultTextForm) {
    struct { double v; const char* out; } cases[] = {
        {0, "0"}, {-0.0, "0"}, {0.5, "0.5"}, {-0.5, "-0.5"}, {15.5, "15.5"}, {20, "20"}, {-23.445, "-23.445"},
        {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"}, {1e15, "1E+15"},
        {0.1 + 0.2, "0.3"}, {1e-5, "0.00001"}, {1.5e-20, "1.5E-20"}, {100, "100"}, {2.0 / 3, "0.666666666666667"},
    };
    for (auto c : cases) EXPECT_EQ(NumToText(c.v), c.out) << c.v;
    // Str puts a space where a non-negative number would have its sign.
    EXPECT_EQ(Str(2), " 2");
    EXPECT_EQ(Str(-2), "-2");
    EXPECT_EQ(Fixed(1.5, 3), "1.500");
    EXPECT_EQ(Fixed(-0.0001, 2), "0.00");
    EXPECT_THROW(NumToText(INFINITY), StepFailure);
}

TEST(Numbers, LocaleFormOnlyChangesSeparator) {
    setLocaleDecimalSeparator(',');
    EXPECT_EQ(LocaleNumber(-1.25), "-1,25");
    setLocaleDecimalSeparator('.');
    EXPECT_EQ(LocaleNumber(-1.25), "-1.25");
}

// cdiv also fails on overflow, as 1e308 / 1e-308 shows; Mod takes the sign of the dividend.
TEST(Numbers, CheckedArithmetic) {
    EXPECT_THROW(cdiv(1, 0), StepFailure);
    EXPECT_THROW(csqrt(-1e-300), StepFailure);
    EXPECT_THROW(cdiv(1e308, 1e-308), StepFailure);
    EXPECT_EQ(csqrt(4), 2);
    EXPECT_EQ(Sgn(-0.0), 0);
    EXPECT_EQ(Sgn(-2), -1);
    EXPECT_EQ(Mod(7, 3), 1);
    EXPECT_EQ(Mod(-7, 3), -1);
    EXPECT_THROW(Mod(1, 0), StepFailure);
    EXPECT_EQ(IntDiv(7, 2), 3);
    double kept = 5;
    // skipStep returns false on a StepFailure, and kept stays 5 because the assignment never runs.
    EXPECT_FALSE(skipStep([&] { kept = cdiv(1, 0); }));
    EXPECT_EQ(kept, 5);
}
// F forms cut toward minus infinity, so -0.000001 becomes -0.0001; R forms drop trailing zeros,
// and 0.125 with two places halves to 0.12 while 0.375 gives 0.38.
TEST(Numbers, ReportFormsCutRoundAndTruncate) {
    struct { double v; std::string f4, f5, r2, r4; } cases[] = {
        // Floors go toward minus infinity; R forms halve to even on the scaled value.
        {1.414213562, "1.4142", "1.41421", "1.41", "1.4142"},
        {-45.000001, "-45.0001", "-45.00001", "-45", "-45"},
        {-0.000001, "-0.0001", "-0.00001", "0", "0"},
        {2.345, "2.345", "2.345", "2.34", "2.345"},
        {0.125, "0.125", "0.125", "0.12", "0.125"},
        {12, "12", "12", "12", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(F4(c.v), c.f4) << c.v;
        EXPECT_EQ(F5(c.v), c.f5) << c.v;
        EXPECT_EQ(R4(c.v), c.r4) << c.v;
    }
    EXPECT_EQ(R2(0.125), "0.12");
    EXPECT_EQ(R2(0.375), "0.38");
    EXPECT_EQ(R5(-0.000001), "0");
    EXPECT_EQ(R3(23.445), "23.445");
    // The time forms truncate minutes and seconds.
    EXPECT_EQ(HMS(8.57333), "8h 34' 23 ''");
    EXPECT_EQ(HMS(0), "0h 0' 0 ''");
    EXPECT_EQ(HM(7.71), "7 42");
    EXPECT_EQ(HM(19.71), "19 42");
    EXPECT_EQ(HM(12.85), "12 50"); // 60 x 0.85 lands just below 51
    // Round gives 4.29, and 0.29 hours is 17.4 minutes, cut to 17.
    EXPECT_EQ(HM(Round(4.2866, 2)), "4 17");
    // Picture forms pad the whole part and round the decimals.
    struct { double v; int w, dec; const char* out; } pic[] = {
        {5, 2, 2, "05.00"}, {12.5, 2, 2, "12.50"}, {-120, 2, 2, "-120.00"}, {-7.5, 2, 2, "-07.50"},
        {0.5, 1, 3, "0.500"}, {-4.0107812, 1, 3, "-4.011"}, {1.4692081, 1, 6, "1.469208"},
        {-0.39502, 1, 5, "-0.39502"}, {-0.0001, 2, 2, "00.00"},
    };
    // The whole part is padded with zeros to w digits after any sign; -0.0001 rounds to zero and
    // shows no sign.
    for (auto c : pic) EXPECT_EQ(PictureNumber(c.v, c.w, c.dec), c.out) << c.v;
    setLocaleDecimalSeparator(',');
    EXPECT_EQ(F5(-2.000005), "-2,00001");
    EXPECT_EQ(R2(1.5), "1,5");
    EXPECT_EQ(PictureNumber(5, 2, 2), "05,00");
    setLocaleDecimalSeparator('.');
}
} // namespace

TEST(Numbers, SpacedFormWithoutTheLeadingZero) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0.5, " .5"},    {-0.5, "-.5"},         {23.435, " 23.435"}, {-7.2, "-7.2"}, {0, " 0"},
                 {6, " 6"},       {2460483, " 2460483"}, {-0.001, "-.001"},   {10.5, " 10.5"}};
    // StrBare keeps the leading space of non-negative numbers but drops a whole part of 0.
    for (const auto& c : cases) EXPECT_EQ(StrBare(c.v), c.text) << c.v;
    EXPECT_EQ(Str(0.5), " 0.5"); // the other form keeps its zero
}
