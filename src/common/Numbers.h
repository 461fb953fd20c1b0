#pragma once
// Number <-> text conversions used everywhere. Files and panel boxes always
// use "." and never pass through the C library's locale.
#include <optional>
#include <string>
#include <string_view>

// Leading-number parse of a text box: leading blanks skipped, "." separator,
// optional exponent; 0 for empty or non-numeric text. A value beyond the
// double range fails (StepFailure), never inf or NaN.
double Val(std::string_view text);

// Strict conversion: the whole text, blanks aside, must be one number ("."
// separator, optional sign and exponent). Empty when it is not.
std::optional<double> StrictVal(std::string_view text);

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

// Report forms of a number, all with the locale separator unless said.
// Floor to a number of decimals (toward minus infinity), then the locale form:
// F4 and F5 cut a value, they never round it.
double FloorTo(double v, int places);
std::string FloorText(double v, int places);
inline std::string F4(double v) { return FloorText(v, 4); }
inline std::string F5(double v) { return FloorText(v, 5); }
// Rounded to a number of decimals, halves to even, then the locale form.
std::string RoundText(double v, int places);
inline std::string R2(double v) { return RoundText(v, 2); }
inline std::string R3(double v) { return RoundText(v, 3); }
inline std::string R4(double v) { return RoundText(v, 4); }
inline std::string R5(double v) { return RoundText(v, 5); }
// Whole hours, minutes and seconds of an hour count x >= 0, all truncated:
// "8h 34' 23 ''".
std::string HMS(double hours);
// Clock form of an hour count: whole hours, a blank, whole minutes (truncated),
// "7 42".
std::string HM(double hours);
// Picture forms: rounded to a number of decimals, with at least intDigits
// digits before the locale separator ("00.00" gives 05.00, -120.00).
std::string PictureNumber(double v, int intDigits, int decimals);

// Text helpers.
std::string Trim(std::string_view s);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
