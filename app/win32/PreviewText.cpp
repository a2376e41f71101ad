/*
 * Draws one text into the raster by a round trip through GDI: the pixels under the text are copied
 * into a 32-bit bitmap, the glyphs are drawn over them, and the result is copied back. Because the
 * bitmap starts with the raster's own pixels, the antialiased edges blend with the picture already
 * there. The corners in box give everything else: box[0] is the text's bottom left, box[1] the
 * other end of its lower edge, box[3] the corner above box[0].
 */
#include "app/win32/PreviewText.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "app/logic/FormLayout.h"
#include "app/win32/WideText.h"

namespace {

// GDI takes 32-bit pixels, and on some systems fewer bits.
constexpr double kFarPx = 1 << 26;

}  // namespace

void TGdiTextPainter::Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box,
                           std::u16string_view text, TPicRgb rgb) {
  // Edge lengths, so they hold at any angle: corners (10,50) and (10,30) give a height of 20.
  const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  const double len = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  if (h > kFarPx || len > kFarPx) return;
  // The pixels the text may cover: its box, a little more for the glyphs'
  // overhang, within the clip.
  double x1 = box[0].x, y1 = box[0].y, x2 = x1, y2 = y1;
  for (int k = 1; k < 4; ++k) {
    x1 = std::min(x1, box[k].x);
    y1 = std::min(y1, box[k].y);
    x2 = std::max(x2, box[k].x);
    y2 = std::max(y2, box[k].y);
  }
  // The pad grows with the text: a height of 20 gives 12 pixels on each side.
  const double pad = h * 0.5 + 2.0;
  // Low edges round down and high edges up, so partly covered pixels are included. bx2 and by2 are
  // exclusive.
  const int bx1 = std::max(clip.x1, static_cast<int>(std::floor(x1 - pad)));
  const int by1 = std::max(clip.y1, static_cast<int>(std::floor(y1 - pad)));
  const int bx2 = std::min(clip.x2, static_cast<int>(std::ceil(x2 + pad)));
  const int by2 = std::min(clip.y2, static_cast<int>(std::ceil(y2 + pad)));
  // Nothing to draw, and a bitmap of no size could not be made.
  if (bx2 <= bx1 || by2 <= by1) return;
  const int w = bx2 - bx1, hh = by2 - by1;

  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -hh;  // top-down, as the raster
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp == nullptr) return;
  auto* px = static_cast<std::uint32_t*>(bits);
  // At 32 bits a pixel, DIB rows carry no padding, so row y starts at px + y * w.
  const auto rowBytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < hh; ++y) {
    std::memcpy(px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                raster.Row(by1 + y) + bx1, rowBytes);
  }
  // The viewport origin set below lets GDI draw in raster coordinates: raster x bx1 lands in
  // bitmap column 0.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldBmp = ::SelectObject(dc, bmp);
  ::SetViewportOrgEx(dc, -bx1, -by1, nullptr);

  // Tenths of a degree, counter-clockwise on the screen.
  const double angle = std::atan2(box[0].y - box[1].y, box[1].x - box[0].x);
  LOGFONTW lf{};
  // Negative asks for a character height, not a cell height; 0 would mean a default size, hence at
  // least 1.
  lf.lfHeight = -std::max(1L, std::lround(h));
  // From (0,100) to (100,0), up to the right, the angle is 45 degrees and the value 450.
  lf.lfEscapement = lf.lfOrientation = std::lround(angle * 1800.0 / std::numbers::pi);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring face = wide::ToWide(layout::kFontName);
  ::lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  const std::wstring s = wide::ToWide(text);
  const int n = static_cast<int>(s.size());
  // Measured upright first: the text fills its box's length, as the host lays
  // it out.
  HFONT font = ::CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = ::SelectObject(dc, font);
  SIZE ext{};
  TEXTMETRICW tm{};
  ::GetTextExtentPoint32W(dc, s.c_str(), n, &ext);
  ::GetTextMetricsW(dc, &tm);
  // An empty text has no extent to divide by and keeps the first font.
  if (ext.cx > 0) {
    // Scales the average character width: 8 pixels, with 100 measured and 150 wanted, gives 12. A
    // width of 0 would let GDI choose again.
    lf.lfWidth = std::max(1L, std::lround(tm.tmAveCharWidth * len / ext.cx));
    HFONT fitted = ::CreateFontIndirectW(&lf);
    ::SelectObject(dc, fitted);
    ::DeleteObject(font);
    font = fitted;
  }
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, static_cast<COLORREF>(rgb & 0xFFFFFFu));
  ::SetTextAlign(dc, TA_BOTTOM | TA_LEFT | TA_NOUPDATECP);
  ::ExtTextOutW(dc, static_cast<int>(std::lround(box[0].x)),
                static_cast<int>(std::lround(box[0].y)), 0, nullptr, s.c_str(),
                static_cast<UINT>(n), nullptr);
  ::GdiFlush();
  // GDI leaves the top byte of what it wrote at 0: opaque again.
  for (int y = 0; y < hh; ++y) {
    // Read only after the GdiFlush above, since GDI may hold drawing calls back in a batch.
    std::uint32_t* to = raster.Row(by1 + y) + bx1;
    const std::uint32_t* from = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;
  }
  ::SelectObject(dc, oldFont);
  ::DeleteObject(font);
  ::SelectObject(dc, oldBmp);
  ::DeleteDC(dc);
  ::DeleteObject(bmp);
}
