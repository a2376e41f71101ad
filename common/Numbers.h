// Conversions between text and numbers, on which every number in the
// transfer and settings files depends, and the distance of two points.
//
// Texts are UTF-16. No function throws for ordinary input; a text that is
// not wholly a number reads as 0. No conversion depends on the C or C++
// locale.
#pragma once

#include <string>
#include <string_view>

// The whole text must be one 32-bit integer (decimal, or hexadecimal after
// "$", "x", "X", "0x" or "0X"), optionally preceded by spaces and one sign.
// Anything else gives 0.
int TextToInt(std::u16string_view s);

// Plain decimal, "-" for negatives, no grouping.
std::u16string IntToText(int n);
// Appends IntToText(n) to out without a temporary string.
void AppendIntText(std::u16string& out, int n);
// The most bytes FormatInt and FormatFloat write.
inline constexpr int kNumTextMax = 32;
// IntToText(n) as ASCII bytes at out; returns the end.
char* FormatInt(int n, char* out);

// The whole text must be one decimal number with "." as its point and an
// optional exponent ("5.", ".5", "." and "E5" are numbers; "1e" is not);
// anything else gives 0. Correctly rounded; any length is safe. A value too
// large for a double gives 0, one too small a zero of its sign.
double TextToFloat(std::u16string_view s);

// The same two readings of bytes in which ASCII characters are their own
// bytes (the transfer file as read): the results are those of the text the
// bytes stand for, and a byte of 0x80 or above, never part of a number,
// gives 0.
int TextToInt(std::string_view s);
double TextToFloat(std::string_view s);

// General format with 15 significant digits, halves away from zero (decided
// on the value rounded to 18 digits); "E" exponents outside 1e-4 .. 1e15;
// "INF", "-INF", "NAN"; "0" for either zero. "." is always the decimal
// separator, whatever the locale: the transfer file's reader reads no other.
std::u16string FloatToText(double x);
// Appends FloatToText(x) to out without a temporary string.
void AppendFloatText(std::u16string& out, double x);
// FloatToText(x) as ASCII bytes at out; returns the end.
char* FormatFloat(double x, char* out);

// Euclidean distance, in extended precision where the platform has it.
double PointDistance(double x1, double y1, double x2, double y2);
