// The words every part uses for the SXF line colours: which colour number is
// which row of the width table, which rows are the standard colours, how
// many colours a drawing defines, the colour number of a solid's own colour,
// and the widths a row can take.
#pragma once

#include <string>
#include <string_view>

// Rows 1..256 of the width table are SXF line colours 1..256, colour numbers
// 101..356 in an entity's Col.
inline constexpr int kSxfRows = 256;

// Rows 1..16 are the standard SXF colours, with a name and a display colour
// of their own; rows 17..256 are the user-defined ones, coloured by the
// drawing.
inline constexpr int kStandardRows = 16;

// The colour number of row 1..256.
constexpr int SxfColourNumber(int row) { return 100 + row; }

// The row of a colour number; 0 for one that belongs to no row.
constexpr int SxfRow(int col) {
  const int row = col - 100;
  return row >= 1 && row <= kSxfRows ? row : 0;
}

// The drawing's own display colours ("hrgb"), one for each colour number up
// to the last SXF line colour's.
inline constexpr int kDrawingColours = SxfColourNumber(kSxfRows);

constexpr bool IsStandardRow(int row) { return row >= 1 && row <= kStandardRows; }

// The colour number under which a solid is filled with its own RGB value
// ("lc10 rgb").
inline constexpr int kSolidOwnColour = 10;

// A row's width in 1/100 mm: -1 leaves the entities as they are, 0 is the
// standard width, up to kWidthMax a width of its own.
inline constexpr int kWidthMin = -1;
inline constexpr int kWidthMax = 30000;

// The ranges as the texts for the user state them: the two bounds in plain
// decimal with `between` between them ("1 to 256", "-1～30000").
std::string RowRangeText(std::string_view between);
std::string WidthRangeText(std::string_view between);
std::u16string WidthRangeText(std::u16string_view between);
