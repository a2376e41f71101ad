#include "picture/PicColour.h"

#include <array>
#include <cmath>

#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"

namespace {

// Hues a golden angle apart with three levels of value and two of
// saturation, so that rows next to each other never look alike and none is
// pale enough to vanish on white.
std::array<TPicRgb, kSxfRows + 1> MakePalette() {
  std::array<TPicRgb, kSxfRows + 1> p{};
  for (int n = kStandardRows + 1; n <= kSxfRows; ++n) {
    const int k = n - (kStandardRows + 1);
    const double h = std::fmod(k * 137.50776405, 360.0) / 60.0;
    const double s = k % 2 == 0 ? 0.95 : 0.7;
    const double v = std::array{0.85, 0.62, 0.45}[static_cast<std::size_t>(k % 3)];
    const double c = v * s;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
      case 0:
        r = c, g = x;
        break;
      case 1:
        r = x, g = c;
        break;
      case 2:
        g = c, b = x;
        break;
      case 3:
        g = x, b = c;
        break;
      case 4:
        r = x, b = c;
        break;
      default:
        r = c, b = x;
        break;
    }
    auto byte = [m](double u) { return static_cast<int>(std::lround((u + m) * 255.0)); };
    p[static_cast<std::size_t>(n)] = MakeRgb(byte(r), byte(g), byte(b));
  }
  return p;
}

}  // namespace

TPicRgb UserPaletteColour(int row) {
  static const std::array<TPicRgb, kSxfRows + 1> palette = MakePalette();
  return row > kStandardRows && row <= kSxfRows ? palette[static_cast<std::size_t>(row)] : 0;
}

TPicRgb DisplayColour(const TJGdata& jg, int col) {
  if (const int row = SxfRow(col); row > kStandardRows) {
    // "hrgb" fills the table from colour number 1; a file without it leaves
    // every entry 0, so 0 reads as "no entry".
    const int own = jg.RGB[static_cast<std::size_t>(col) - 1];
    if (own > 0 && own <= 0xFFFFFF) return static_cast<TPicRgb>(own);
    return UserPaletteColour(row);
  }
  return static_cast<TPicRgb>(TJGdata::GetColorDisp(col)) & 0xFFFFFFu;
}

TPicRgb SolidColour(const TJGdata& jg, int col, int color) {
  if (col == kSolidOwnColour) return static_cast<TPicRgb>(color) & 0xFFFFFFu;
  return DisplayColour(jg, col);
}
