// Widths in words, as the window and tq58-batch say them: millimetres for
// the 1/100 mm of the table, the meaning of -1 and 0, and what a colour's
// entities carry now.
#pragma once

#include <string>

#include "transfer/SxfTally.h"

// 35 as "0.35mm", 50 as "0.5mm", 100 as "1.0mm", 30000 as "300.0mm".
std::u16string MillimetreText(int width);

// What a width does: -1 "変更しない", 0 "標準幅", a width its millimetres;
// any other value (below -1, above the range) as its number.
std::u16string WidthWord(int width);

// What a row's entities carry now, the most carried first (then the
// thinner):
// "0.25mm × 120, 0.5mm × 3, 標準幅 × 2"; empty when there are none.
std::u16string WidthsNowText(const TSxfTally::TWidthCounts& widths);
