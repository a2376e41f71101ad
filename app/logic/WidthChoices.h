// The widths at hand in a width cell and the change-to box: no change, the
// standard width, and the standard series of drawing line widths (0.13 to
// 2.0 mm in steps of about √2), which a list offers instead of typing.
#pragma once

#include <array>
#include <string>

struct TWidthChoice {
  int Width = 0;
  std::u16string Label;  // "-1 変更しない", "0 標準幅", "35　0.35mm"
};

inline constexpr std::array<int, 11> kWidthChoices = {-1, 0, 13, 18, 25, 35, 50, 70, 100, 140, 200};

// The list's entries, in the order above.
std::array<TWidthChoice, kWidthChoices.size()> WidthChoices();
