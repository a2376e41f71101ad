#include "picture/PicPlace.h"

#include <cmath>
#include <vector>

namespace {

// For each pixel along one axis of now, the pixel of made under its centre,
// or -1 outside made's n pixels. The transform is affine per axis: one
// multiply-add a pixel.
void Map(double scaleNow, double centreNow, int nNow, double scaleMade, double centreMade,
         int nMade, bool down, std::vector<int>& out) {
  out.resize(static_cast<std::size_t>(nNow));
  for (int i = 0; i < nNow; ++i) {
    // The drawing coordinate under the centre, relative to now's centre,
    // then into made's pixels.
    const double d = (i + 0.5 - nNow * 0.5) / scaleNow;
    const double rel = down ? -d : d;
    const double u = (centreNow - centreMade + rel) * scaleMade;
    const double p = std::floor(nMade * 0.5 + (down ? -u : u));
    out[static_cast<std::size_t>(i)] = p >= 0.0 && p < nMade ? static_cast<int>(p) : -1;
  }
}

}  // namespace

bool SameFrame(const TPicView& a, const TPicView& b) {
  return a.scale == b.scale && a.cx == b.cx && a.cy == b.cy && a.width == b.width &&
         a.height == b.height;
}

void PlaceFrame(const TPicRaster& src, const TPicView& made, const TPicView& now,
                TPicRgb background, TPicRaster& out) {
  out.Resize(now.width, now.height);
  std::vector<int> xs, ys;
  Map(now.scale, now.cx, out.Width(), made.scale, made.cx, src.Width(), false, xs);
  Map(now.scale, now.cy, out.Height(), made.scale, made.cy, src.Height(), true, ys);
  const std::uint32_t bg = TPicRaster::Pixel(background);
  for (int y = 0; y < out.Height(); ++y) {
    std::uint32_t* row = out.Row(y);
    const int sy = ys[static_cast<std::size_t>(y)];
    if (sy < 0) {
      std::fill(row, row + out.Width(), bg);
      continue;
    }
    const std::uint32_t* from = src.Row(sy);
    for (int x = 0; x < out.Width(); ++x) {
      const int sx = xs[static_cast<std::size_t>(x)];
      row[x] = sx >= 0 ? from[sx] : bg;
    }
  }
}
