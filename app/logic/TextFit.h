// What gives when a text does not fit its control: the control grows into
// the room its neighbours leave, and where that is not enough the font of
// that control shrinks; the text itself is never cut. A face measures its
// texts in the font it actually chose (a Japanese system may link Tahoma to
// a wider face than a test machine has); these rules decide. Sizes are in
// device pixels, font sizes as character heights.
#pragma once

#include <functional>
#include <vector>

namespace textfit {

// Smaller fonts are no longer read as text.
inline constexpr int kMinFontPixels = 7;

// The font size to try when a text that needs `need` pixels in a font of
// `fontPixels` must fit into `room`: smaller by their ratio, at least a
// pixel smaller, never below kMinFontPixels; fontPixels when it fits.
int ShrunkFont(int fontPixels, int need, int room);

// measure(fontPixels): the width a control's text needs in that font,
// the control's own margins included.
using TMeasure = std::function<int(int fontPixels)>;

struct TControlFit {
  int Width = 0;
  int FontPixels = 0;
  bool Fits = false;  // false: not even the smallest font fits the room
};

// A control `width` wide that may grow to `room` (at least width): its own
// width when the text fits there, else as wide as the text, else the room
// with a font small enough.
TControlFit FitControl(int width, int room, int fontPixels, const TMeasure& measure);

struct TColumnsFit {
  std::vector<int> Widths;
  int FontPixels = 0;
  bool Fits = false;
};

// One step, for needs measured in a font of fontPixels: each column keeps
// its layout width or grows to its need; when together they are wider than
// `available`, the columns that have more than they need give it up, the
// widest spare first. When even the needs are wider, the columns get their
// needs and FontPixels is the font to measure with next (Fits false).
TColumnsFit SpreadColumns(const std::vector<int>& widths, const std::vector<int>& needs,
                          int available, int fontPixels);

// measureColumns(fontPixels): each column's need in that font, the cell
// margins included. Spreads the columns, shrinking the font until they fit.
using TMeasureColumns = std::function<std::vector<int>(int fontPixels)>;
TColumnsFit FitColumns(const std::vector<int>& widths, int available, int fontPixels,
                       const TMeasureColumns& measureColumns);

}  // namespace textfit
