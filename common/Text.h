// Position-based text helpers and the classes of characters the transfer
// file cares about.
//
// Texts are UTF-16; lengths and positions count code units and are 0-based.
#pragma once

#include <string>
#include <string_view>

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
