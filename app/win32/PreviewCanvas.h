// The picture's canvas on a GDI device context: one pen and brush per group,
// separate lines in one PolyPolyline, fills as alternate-mode polygons, dots
// under a pixel as single pixels, texts in the window's font where they are
// tall enough to read.
#pragma once

#include <windows.h>

#include <vector>

#include "picture/PicRender.h"

class TGdiPicCanvas : public TPicCanvas {
 public:
  explicit TGdiPicCanvas(HDC dc);
  ~TGdiPicCanvas() override;
  TGdiPicCanvas(const TGdiPicCanvas&) = delete;
  TGdiPicCanvas& operator=(const TGdiPicCanvas&) = delete;

  void BeginGroup(const TPicGroup& group, const TPicPen& pen) override;
  void Lines(const TPicPt* p, std::size_t nPts, std::uint32_t entities) override;
  void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t entities) override;
  void Polygon(const TPicPt* p, std::size_t n, std::uint32_t entities) override;
  void Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t entities) override;
  void Text(const TPicPt* box, std::u16string_view text) override;

 private:
  // The points as GDI's integer pixels; extra slots stay free after them.
  POINT* Points(const TPicPt* p, std::size_t n, std::size_t extra = 0);
  void Select(HPEN pen, HBRUSH brush);

  HDC dc_;
  HGDIOBJ oldPen_, oldBrush_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  COLORREF colour_ = 0;
  std::vector<POINT> buf_;
  std::vector<DWORD> counts_;
};
