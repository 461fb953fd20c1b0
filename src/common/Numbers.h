#pragma once
// Number <-> text conversions used everywhere. Files and panel boxes always
// use "." and never pass through the C library's locale.
#include <string>
#include <string_view>

// Leading-number parse of a text box: leading blanks skipped, "." separator,
// optional exponent; 0 for empty or non-numeric text. A value beyond the
// double range fails (StepFailure), never inf or NaN.
double Val(std::string_view text);

// Rounds to n decimal places, halves to even.
double Round(double v, int places = 0);

// Default number-to-text form: up to 15 significant digits, no trailing
// zeros, no leading zero dropped ("0.5"), "-0" written as "0". Very large or
// small magnitudes use an exponent ("1E+16", "1E-05").
std::string NumToText(double v);

// The same with a leading blank for non-negative numbers ("Str" form).
std::string Str(double v);

// The spaced form without the zero before the point: " .5", "-.5", " 23.435",
// " 2460483" (the form a number takes when it is joined to a text).
std::string StrBare(double v);

// Locale form for texts on the plot: the default form with the decimal
// separator of the user's locale (set once by the desktop edge).
std::string LocaleNumber(double v);
void setLocaleDecimalSeparator(char sep);
char localeDecimalSeparator();

// Fixed number of decimals with "." (for reports), e.g. fixed(1.5, 3) = "1.500".
std::string Fixed(double v, int decimals);

// Text helpers.
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
