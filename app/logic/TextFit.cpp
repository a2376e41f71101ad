/*
 * Fits texts by repeated measuring: FitControl and FitColumns ask a callback for the need at a
 * font size, and ShrunkFont proposes the next size to try. Each retry is at least a pixel smaller,
 * so both loops end, at the latest when ShrunkFont hands back the same size.
 */
#include "app/logic/TextFit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace textfit {
namespace {

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

}  // namespace

int ShrunkFont(int fontPixels, int need, int room) {
  if (need <= room || fontPixels <= kMinFontPixels) return fontPixels;
  // Widened so that the product cannot overflow: 12 pixels, need 130 and room 100 give 1200 / 130
  // = 9.
  const long long ratio = static_cast<long long>(fontPixels) * std::max(room, 0) / need;
  const int smaller = std::min(static_cast<int>(ratio), fontPixels - 1);
  return std::max(smaller, kMinFontPixels);
}

TControlFit FitControl(int width, int room, int fontPixels, const TMeasure& measure) {
  room = std::max(room, width);
  for (;;) {
    const int need = measure(fontPixels);
    if (need <= width) return {width, fontPixels, true};
    if (need <= room) return {need, fontPixels, true};
    const int next = ShrunkFont(fontPixels, need, room);
    // No smaller font is left to try.
    if (next == fontPixels) return {room, fontPixels, false};
    fontPixels = next;
  }
}

TColumnsFit SpreadColumns(const std::vector<int>& widths, const std::vector<int>& needs,
                          int available, int fontPixels) {
  TColumnsFit fit;
  fit.FontPixels = fontPixels;
  const int total = Sum(needs);
  if (total > available) {
    fit.Widths = needs;
    fit.FontPixels = ShrunkFont(fontPixels, total, available);
    return fit;
  }
  fit.Widths.resize(widths.size());
  for (std::size_t c = 0; c < widths.size(); ++c) fit.Widths[c] = std::max(widths[c], needs[c]);
  int excess = Sum(fit.Widths) - available;
  // The needs together fit here, so the spare covers the excess and each pass takes some. Widths
  // 50 and 80, needs 40 and 30, available 100: the second column gives 30.
  while (excess > 0) {
    std::size_t widest = 0;
    for (std::size_t c = 1; c < widths.size(); ++c) {
      if (fit.Widths[c] - needs[c] > fit.Widths[widest] - needs[widest]) widest = c;
    }
    const int give = std::min(excess, fit.Widths[widest] - needs[widest]);
    fit.Widths[widest] -= give;
    excess -= give;
  }
  fit.Fits = true;
  return fit;
}

TColumnsFit FitColumns(const std::vector<int>& widths, int available, int fontPixels,
                       const TMeasureColumns& measureColumns) {
  for (;;) {
    TColumnsFit fit = SpreadColumns(widths, measureColumns(fontPixels), available, fontPixels);
    // Without a fit at an unchanged size, the columns keep their needs, wider than available.
    if (fit.Fits || fit.FontPixels == fontPixels) {
      fit.FontPixels = fontPixels;
      return fit;
    }
    fontPixels = fit.FontPixels;
  }
}

}  // namespace textfit
