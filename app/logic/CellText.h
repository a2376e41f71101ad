// The text rules of the width cells and the change-to box: what typing turns
// into ASCII, what the end of an edit drops, and whether OK will take a
// cell's text as what it shows.
#pragma once

#include <string>
#include <string_view>

// Full-width digits (０-９) and the minus signs an input method gives
// (－ − ‐ ‑ ‒ – ﹣ ー) as ASCII digits and "-"; everything else unchanged, so
// the text keeps its length and a cursor position in it stays valid.
std::u16string TypedAsAscii(std::u16string_view text);

// The text without blanks (ASCII space, tab, ideographic space U+3000) at
// either end.
std::u16string TrimmedEdit(std::u16string_view text);

struct TCellReading {
  bool AsShown = true;  // a whole number in -1..30000, written as OK reads it
  int Width = 0;        // what OK stores for the text
  std::u16string Note;  // what OK will do with it; empty when AsShown
};

// The OK rule (TextToInt, then a value outside -1..30000 is no change) with
// a word for the user when the result is not the number the cell shows.
TCellReading ReadWidthCell(std::u16string_view text);
