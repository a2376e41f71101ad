// Display colours of the picture. A colour is kept as the document keeps
// one: r + 256 g + 65536 b.
#pragma once

#include <cstdint>

class TJGdata;

using TPicRgb = std::uint32_t;

inline constexpr int RgbR(TPicRgb c) { return static_cast<int>(c & 0xFFu); }
inline constexpr int RgbG(TPicRgb c) { return static_cast<int>((c >> 8) & 0xFFu); }
inline constexpr int RgbB(TPicRgb c) { return static_cast<int>((c >> 16) & 0xFFu); }
inline constexpr TPicRgb MakeRgb(int r, int g, int b) {
  return static_cast<TPicRgb>(r) | (static_cast<TPicRgb>(g) << 8) | (static_cast<TPicRgb>(b) << 16);
}

// The colour in which an entity of colour number col is shown: GetColorDisp
// for the standard colours and the first sixteen SXF line colours; for the
// user colours (117..356) the file's own colour table where it has an entry,
// else a fixed palette whose neighbours differ clearly; black for the rest.
TPicRgb DisplayColour(const TJGdata& jg, int col);

// Entry n (17..256) of the palette for user colours without a table entry.
TPicRgb UserPaletteColour(int row);

// A solid's fill: its own RGB value under colour 10, else as DisplayColour.
TPicRgb SolidColour(const TJGdata& jg, int col, int color);
