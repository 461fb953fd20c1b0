#pragma once
// Stroke-drawn hour numerals and zodiac signs. Each draws at a point in dial
// coordinates (metres, y up; the routine negates y for the plot itself), with
// its character height taken from the input panel, through the plot's
// primitives. None traps failures: a failure abandons the glyph and reaches
// the caller.

// Roman numeral I..XII; x and y are written back (the caller ignores them).
void DrawRomanNumeral(double& x, double& y, double angle, int hour, int flag);

// Arabic numbers 1..12 (and the digit routines they use). The number is split
// through its text form, so a number that is not whole still draws digits; the
// digit routines divide the numeral height by k (the layout always passes 2).
void ArabicNumber(double x, double y, double angleDeg, double number, int digits);
void DrawDigit0124(double x, double y, double theta, double digit, int k);
void DrawDigit5679(double x, double y, double theta, double digit, int k);
void DrawDigit3(double x, double y, double theta, double digit, int k);
void DrawDigit8(double x, double y, double theta, double digit, int k);

// The twelve zodiac signs; the fourth argument is not read.
void DrawSignAries(double x, double y, double angleDeg, double fourth = 0);
void DrawSignTaurus(double x, double y, double angleDeg, double fourth = 0);
void DrawSignGemini(double x, double y, double angleDeg, double fourth = 0);
void DrawSignCancer(double x, double y, double angleDeg, double fourth = 0);
void DrawSignLeo(double x, double y, double angleDeg, double fourth = 0);
void DrawSignVirgo(double x, double y, double angleDeg, double fourth = 0);
void DrawSignLibra(double x, double y, double angleDeg, double fourth = 0);
void DrawSignScorpio(double x, double y, double angleDeg, double fourth = 0);
void DrawSignSagittarius(double x, double y, double angleDeg, double fourth = 0);
void DrawSignCapricorn(double x, double y, double angleDeg, double fourth = 0);
void DrawSignAquarius(double x, double y, double angleDeg, double fourth = 0);
void DrawSignPisces(double x, double y, double angleDeg, double fourth = 0);

// The letter S (the substyle mark of the stereographic diagram), a third of
// the zodiac height per 28 units; the fourth argument is not read.
void DrawGlyphS(double x, double y, double angleDeg, double fourth = 0);
