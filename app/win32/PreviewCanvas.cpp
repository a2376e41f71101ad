#include "app/win32/PreviewCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/logic/FormLayout.h"
#include "app/win32/WideText.h"

namespace {

// GDI takes 32-bit pixels, and on some systems fewer bits; the renderer
// clips to the window, so only stray far points come near this.
constexpr double kFarPx = 1 << 26;
// Texts lower than this are only their box: no one reads them, and laying
// them out costs more than everything else on the screen.
constexpr double kReadablePx = 7.0;

LONG Px(double v) { return static_cast<LONG>(std::lround(std::clamp(v, -kFarPx, kFarPx))); }

// The picture keeps its colours laid out as a COLORREF.
COLORREF Colour(TPicRgb rgb) { return static_cast<COLORREF>(rgb & 0xFFFFFFu); }

}  // namespace

TGdiPicCanvas::TGdiPicCanvas(HDC dc)
    : dc_(dc),
      oldPen_(::GetCurrentObject(dc, OBJ_PEN)),
      oldBrush_(::GetCurrentObject(dc, OBJ_BRUSH)) {
  ::SetPolyFillMode(dc_, ALTERNATE);
}

TGdiPicCanvas::~TGdiPicCanvas() { Select(nullptr, nullptr); }

// Selects the new pen and brush (the DC's own when null) and frees the old.
void TGdiPicCanvas::Select(HPEN pen, HBRUSH brush) {
  ::SelectObject(dc_, pen != nullptr ? pen : static_cast<HPEN>(oldPen_));
  ::SelectObject(dc_, brush != nullptr ? brush : static_cast<HBRUSH>(oldBrush_));
  if (pen_ != nullptr) ::DeleteObject(pen_);
  if (brush_ != nullptr) ::DeleteObject(brush_);
  pen_ = pen;
  brush_ = brush;
}

void TGdiPicCanvas::BeginGroup(const TPicGroup& group, const TPicPen& pen) {
  colour_ = Colour(pen.rgb);
  HPEN p = nullptr;
  if (group.tier == TPicTier::Fill) {
    p = ::CreatePen(PS_NULL, 0, colour_);
  } else if (pen.widthPx <= 1.0) {
    p = ::CreatePen(PS_SOLID, 0, colour_);  // the one-pixel cosmetic pen, GDI's fast path
  } else {
    // Square ends and bevelled joins, as the other faces draw them.
    const LOGBRUSH lb{BS_SOLID, colour_, 0};
    p = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL,
                       static_cast<DWORD>(std::lround(pen.widthPx)), &lb, 0, nullptr);
  }
  Select(p, ::CreateSolidBrush(colour_));
}

POINT* TGdiPicCanvas::Points(const TPicPt* p, std::size_t n, std::size_t extra) {
  buf_.resize(n + extra);
  for (std::size_t k = 0; k < n; ++k) buf_[k] = POINT{Px(p[k].x), Px(p[k].y)};
  return buf_.data();
}

void TGdiPicCanvas::Lines(const TPicPt* p, std::size_t nPts, std::uint32_t) {
  const std::size_t lines = nPts / 2;
  if (lines == 0) return;
  counts_.assign(lines, 2);
  ::PolyPolyline(dc_, Points(p, lines * 2), counts_.data(), static_cast<DWORD>(lines));
}

void TGdiPicCanvas::Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t) {
  if (n == 0) return;
  POINT* pts = Points(p, n, closed ? 1 : 0);
  if (closed) pts[n] = pts[0];
  ::Polyline(dc_, pts, static_cast<int>(closed ? n + 1 : n));
}

void TGdiPicCanvas::Polygon(const TPicPt* p, std::size_t n, std::uint32_t) {
  if (n < 3) return;
  ::Polygon(dc_, Points(p, n), static_cast<int>(n));
}

void TGdiPicCanvas::Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t) {
  if (sizePx <= 1.0) {
    for (std::size_t k = 0; k < n; ++k) ::SetPixelV(dc_, Px(p[k].x), Px(p[k].y), colour_);
    return;
  }
  const double h = sizePx / 2;
  for (std::size_t k = 0; k < n; ++k) {
    const RECT r{Px(p[k].x - h), Px(p[k].y - h), Px(p[k].x + h), Px(p[k].y + h)};
    ::FillRect(dc_, &r, brush_);
  }
}

void TGdiPicCanvas::Text(const TPicPt* box, std::u16string_view text) {
  const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  const double len = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  if (h < kReadablePx || len <= 0.0 || h > kFarPx || len > kFarPx || text.empty()) {
    TPicCanvas::Text(box, text);
    return;
  }
  // Tenths of a degree, counter-clockwise on the screen.
  const double angle = std::atan2(box[0].y - box[1].y, box[1].x - box[0].x);
  LOGFONTW lf{};
  lf.lfHeight = -std::max(1L, std::lround(h));
  lf.lfEscapement = lf.lfOrientation = std::lround(angle * 1800.0 / std::numbers::pi);
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = ANTIALIASED_QUALITY;
  const std::wstring face = wide::ToWide(layout::kFontName);
  ::lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  const std::wstring w = wide::ToWide(text);
  const int n = static_cast<int>(w.size());
  // Measured upright first: the text fills its box's length, as the host lays
  // it out.
  HFONT font = ::CreateFontIndirectW(&lf);
  HGDIOBJ old = ::SelectObject(dc_, font);
  SIZE ext{};
  TEXTMETRICW tm{};
  ::GetTextExtentPoint32W(dc_, w.c_str(), n, &ext);
  ::GetTextMetricsW(dc_, &tm);
  if (ext.cx > 0) {
    lf.lfWidth = std::max(1L, std::lround(tm.tmAveCharWidth * len / ext.cx));
    HFONT fitted = ::CreateFontIndirectW(&lf);
    ::SelectObject(dc_, fitted);
    ::DeleteObject(font);
    font = fitted;
  }
  ::SetBkMode(dc_, TRANSPARENT);
  ::SetTextColor(dc_, colour_);
  ::SetTextAlign(dc_, TA_BOTTOM | TA_LEFT | TA_NOUPDATECP);
  ::ExtTextOutW(dc_, Px(box[0].x), Px(box[0].y), 0, nullptr, w.c_str(), static_cast<UINT>(n),
                nullptr);
  ::SelectObject(dc_, old);
  ::DeleteObject(font);
}
