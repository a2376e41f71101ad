// Text and number helpers shared by every unit of tq58.
//
// Texts are UTF-16; lengths and positions count code units and are 0-based.
// No function throws for ordinary input; a text that is not wholly a number
// reads as 0. Number conversions never depend on the C or C++ locale.
#pragma once

#include <cstdint>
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

int TextLen(std::u16string_view s);
// The caller passes 0 <= index < TextLen(s); outside that the result is empty.
std::u16string CharAt(std::u16string_view s, int index);
// -1 when sub does not occur, or when sub or s is empty.
int TextPos(std::u16string_view sub, std::u16string_view s);
std::u16string TextFrom(std::u16string_view s, int index);
std::u16string TextMid(std::u16string_view s, int index, int count);

// Drops U+3000, U+0020 and every unit below U+0020.
std::u16string RemoveBlanks(std::u16string_view s);
// True when RemoveBlanks(s) would be empty, without building it.
bool IsBlankText(std::u16string_view s);

// Whole-text comparison in code-unit order: " " <= s <= "~" or
// U+FF61 <= s <= U+FF9F. For one-unit texts: printable ASCII and half-width
// katakana; a longer text counts when it sorts inside a range (" x" does).
bool IsHalfWidth(std::u16string_view s);

// First code unit: 1 high surrogate, 2 low surrogate, 0 otherwise (and for
// an empty text).
int SurrogateKind(std::u16string_view s);

// False for an empty name; follows symbolic links; directories do not count.
bool FileExistsZ(std::u16string_view name);
// False for an empty name and on any failure; never throws.
bool DeleteFileZ(std::u16string_view name);

// True while the Escape key is held down (see platform/Keyboard.h).
bool EscapePressed();

// r + g*256 + b*65536 in 32-bit arithmetic, components not masked.
int RGBValue(int r, int g, int b);
