/*
 * Converts between numbers and text for boxes, files, reports and the plot. Val reads the leading
 * number of a text, and StrictVal accepts a text only when all of it is one number. NumToText
 * builds the default form that Str, StrBare and LocaleNumber dress. Only LocaleNumber and
 * PictureNumber, and the forms built on them, use the separator set through
 * setLocaleDecimalSeparator.
 */
#include "common/Numbers.h"

#include "common/Failure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Stays '.' until setLocaleDecimalSeparator changes it.
char gLocaleSep = '.';

// The power of ten of the first significant digit of a number text of
// digits, one optional point and an optional exponent ("e", sign, digits),
// sign aside: 2 for "123.4", -3 for "0.00123", 1 for "0.1e2". The exponent is
// read with saturation, so a text of any length gets its right sign.
long long leadingPowerOfTen(const std::string& s) {
    // The text is Val's cleaned buffer: a minus sign or a digit first, an 'e' only before the
    // exponent.
    size_t i = s[0] == '-' ? 1 : 0;
    long long intDigits = 0, zerosAfterPoint = 0;
    bool significant = false, point = false;
    for (; i < s.size() && s[i] != 'e'; ++i) {
        if (s[i] == '.') {
            point = true;
            continue;
        }
        if (s[i] != '0') significant = true;
        if (!point && significant) ++intDigits;
        // Zeros after the point count only while no significant digit has been seen: "0.00123"
        // counts 2.
        if (point && !significant && intDigits == 0) ++zerosAfterPoint;
    }
    long long exp = 0;
    if (i < s.size()) {
        size_t j = i + 1;
        const bool negative = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        // Saturating at 1e9 keeps a thousand-digit exponent from overflowing the count.
        for (; j < s.size(); ++j) exp = std::min(exp * 10 + (s[j] - '0'), 1000000000LL);
        if (negative) exp = -exp;
    }
    // "0.00123" gives -2-1 = -3, and "123.4" gives 3-1 = 2.
    const long long lead = intDigits > 0 ? intDigits - 1 : -zerosAfterPoint - 1;
    return lead + exp;
}
} // namespace

double Val(std::string_view t) {
    size_t i = 0, n = t.size();
    while (i < n && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    size_t start = i;
    std::string buf;
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        // A '+' is dropped, since from_chars does not take a leading plus.
        if (t[i] == '-') buf += '-';
        ++i;
    }
    bool digits = false;
    while (i < n && isDigit(t[i])) buf += t[i++], digits = true;
    if (i < n && t[i] == '.') {
        buf += t[i++];
        while (i < n && isDigit(t[i])) buf += t[i++], digits = true;
    }
    // A text with no digit in its integer or fraction part, such as "abc", "." or "-", gives 0.
    if (!digits) return 0;
    // 'd' and 'D' are read as exponent letters and written as 'e'. An exponent with no digit
    // ("1e", "1e+") is left out, so those texts give 1.
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t j = i + 1;
        std::string ex = "e";
        if (j < n && (t[j] == '+' || t[j] == '-')) ex += t[j++];
        if (j < n && isDigit(t[j])) {
            while (j < n && isDigit(t[j])) ex += t[j++];
            buf += ex;
        }
    }
    (void)start;
    if (buf == "-" || buf == "-.") return 0;
    // ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (buf[0] == '.' || (buf[0] == '-' && buf.size() > 1 && buf[1] == '.')) {
        buf.insert(buf[0] == '-' ? 1 : 0, "0");
    }
    double v = 0;
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow gives 0; overflow fails. Which one it is follows from the
        // power of ten of the first significant digit ("0." and a thousand
        // zeros then "1" is tiny, not huge).
        if (leadingPowerOfTen(buf) < 0) return 0;
        fail(FailKind::Overflow, "overflow");
    }
    if (!std::isfinite(v)) fail(FailKind::Overflow, "overflow");
    // Negative zero compares equal to 0, so this turns it into +0.
    if (v == 0) v = 0; // no -0 from the text box
    return v;
}

// Unlike Val, blanks are trimmed from both ends and any text left over refuses the whole. "1.5x"
// gives empty where Val gives 1.5, and only 'e' or 'E' marks an exponent.
std::optional<double> StrictVal(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && isDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return Val(t);
}

double Round(double v, int places) {
    fin(v);
    // Zero or negative places round to a whole number.
    if (places <= 0) return roundHalfEven(v);
    double p = std::pow(10.0, places);
    double s = v * p;
    // When scaling overflows, the value is returned as it is.
    if (!std::isfinite(s)) return v;
    // Round(0.125, 2): 12.5 rounds to even 12, giving 0.12.
    return std::nearbyint(s) / p;
}

std::string NumToText(double v) {
    if (!std::isfinite(v)) fail(FailKind::Overflow, "overflow");
    if (v == 0) return "0";
    char buf[64];
    // Shortest round-trip text limited to 15 significant digits.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    *r.ptr = 0;
    // buf like "-1.23450000000000e+02"
    std::string s(buf);
    size_t e = s.find('e');
    std::string mant = s.substr(0, e);
    int exp = std::stoi(s.substr(e + 1));
    bool neg = mant[0] == '-';
    if (neg) mant.erase(0, 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    // The exponent has at least two digits: 1e20 gives "1E+20" and 1.5e300 gives "1.5E+300".
    if (exp >= 15 || exp < -15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
        out += eb;
    } else if (exp >= 0) {
        // 123.45 gives digits "12345" with exponent 2, so "123.45". A 1200 gives "12" with
        // exponent 3, padded to "1200".
        if ((int)digits.size() <= exp + 1) {
            out = digits + std::string(exp + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, exp + 1) + "." + digits.substr(exp + 1);
        }
    } else {
        // 0.00123 has exponent -3: "0." then two zeros then "123".
        out = "0." + std::string(-exp - 1, '0') + digits;
    }
    if (neg) out = "-" + out;
    return out;
}

std::string Str(double v) {
    std::string s = NumToText(v);
    return s[0] == '-' ? s : " " + s;
}

std::string StrBare(double v) {
    std::string s = NumToText(v);
    // "0.5" gives " .5" and "-0.5" gives "-.5".
    if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
    else if (s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
    return s[0] == '-' ? s : " " + s;
}

void setLocaleDecimalSeparator(char sep) { gLocaleSep = sep; }
char localeDecimalSeparator() { return gLocaleSep; }

std::string LocaleNumber(double v) {
    std::string s = NumToText(v);
    if (gLocaleSep != '.') std::replace(s.begin(), s.end(), '.', gLocaleSep);
    return s;
}

std::string Fixed(double v, int decimals) {
    fin(v);
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    // A result of only zeros loses its sign: -0.0001 with 2 decimals gives "0.00".
    bool allZero = s.find_first_not_of("-0.") == std::string::npos;
    if (allZero && s[0] == '-') s.erase(0, 1);
    return s;
}

double FloorTo(double v, int places) {
    const double p = std::pow(10.0, places);
    // The floor goes toward minus infinity: FloorTo(-1.23456, 4) takes -12345.6 to -12346, giving
    // -1.2346.
    return std::floor(fin(fin(v) * p)) / p;
}

std::string FloorText(double v, int places) { return LocaleNumber(FloorTo(v, places)); }

std::string RoundText(double v, int places) { return LocaleNumber(Round(v, places)); }

namespace {
std::string wholeText(double v) { return NumToText(std::floor(v)); }
} // namespace

std::string HMS(double x) {
    fin(x);
    const double whole = std::floor(x);
    const double m = 60 * (x - whole);
    const double mWhole = std::floor(m);
    // 8.5 hours gives "8h 30' 0 ''".
    return wholeText(whole) + "h " + wholeText(mWhole) + "' " + wholeText(60 * (m - mWhole)) + " ''";
}

std::string HM(double t) {
    fin(t);
    const double whole = std::floor(t);
    // 7.5 gives "7 30".
    return wholeText(whole) + " " + wholeText(60 * (t - whole));
}

std::string PictureNumber(double v, int intDigits, int decimals) {
    std::string s = Fixed(v, decimals);
    const bool neg = s[0] == '-';
    size_t dot = s.find('.');
    if (dot == std::string::npos) dot = s.size();
    const int have = int(dot) - (neg ? 1 : 0);
    // Zeros go after any sign: 5 with 2 digits gives "05.00", while -120 keeps "-120.00".
    if (have < intDigits) s.insert(neg ? 1 : 0, std::string(intDigits - have, '0'));
    if (gLocaleSep != '.') std::replace(s.begin(), s.end(), '.', gLocaleSep);
    return s;
}

std::string Trim(std::string_view s) {
    // Only spaces are trimmed, not tabs.
    size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}
std::string UCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return r;
}
std::string LCase(std::string_view s) {
    std::string r(s);
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return r;
}
