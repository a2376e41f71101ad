// The picture's pixels without a toolkit: a 32-bit image that every face
// blits as it is (0xFFRRGGBB in a 32-bit word: Qt's RGB32 and a top-down
// 32-bit DIB alike), and the canvas that draws the renderer's calls into it.
// One rasteriser for every face: the pictures agree pixel for pixel but for
// the glyphs of texts, which a face's text painter writes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "picture/PicRender.h"

// Pixels [x1, x2) x [y1, y2).
struct TPicArea {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Empty() const { return x2 <= x1 || y2 <= y1; }
  friend bool operator==(const TPicArea&, const TPicArea&) = default;
};

class TPicRaster {
 public:
  void Resize(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }
  TPicArea Whole() const { return {0, 0, w_, h_}; }
  std::uint32_t* Row(int y) { return px_.data() + static_cast<std::size_t>(y) * Stride(); }
  const std::uint32_t* Row(int y) const {
    return px_.data() + static_cast<std::size_t>(y) * Stride();
  }
  const std::uint32_t* Data() const { return px_.data(); }
  std::uint32_t* Data() { return px_.data(); }
  std::size_t Stride() const { return static_cast<std::size_t>(w_); }  // in pixels
  std::size_t Bytes() const { return px_.capacity() * sizeof(std::uint32_t); }

  void Fill(const TPicArea& a, TPicRgb rgb);
  // The area's pixels of src (of the same size).
  void CopyFrom(const TPicRaster& src, const TPicArea& a);
  // Moves every pixel by (dx, dy); what comes into view keeps stale pixels.
  void Scroll(int dx, int dy);

  static std::uint32_t Pixel(TPicRgb rgb) {
    return 0xFF000000u | (static_cast<std::uint32_t>(RgbR(rgb)) << 16) |
           (static_cast<std::uint32_t>(RgbG(rgb)) << 8) | static_cast<std::uint32_t>(RgbB(rgb));
  }

 private:
  std::vector<std::uint32_t> px_;
  int w_ = 0, h_ = 0;
};

// Writes a text's glyphs into a raster: the one thing a face draws with its
// toolkit. box: baseline box[0]-box[1], top box[3]-box[2], in pixels; only
// the pixels of clip may change.
class TPicTextPainter {
 public:
  virtual ~TPicTextPainter() = default;
  virtual void Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box,
                    std::u16string_view text, TPicRgb rgb) = 0;
};

// The pixels that a render painting from the front has painted, and per
// block of 8 x 8 how many are left: a line over full blocks alone is hidden.
// Kept by whoever renders often, so that a frame allocates nothing.
class TPicCover {
 public:
  // Nothing of clip painted; everything outside it counts as painted.
  void Reset(int w, int h, const TPicArea& clip);
  // Every pixel within reach of the line a-b is painted.
  bool Full(TPicPt a, TPicPt b, double reach) const;
  // Every pixel of the box is painted.
  bool Full(double x1, double y1, double x2, double y2) const;
  // Every pixel within reach of the lines p (as a polyline) is painted.
  bool Full(const TPicPt* p, std::size_t n, bool closed, double reach) const;
  // The blocks of the area not yet full, as rectangles of pixels (into out,
  // cleared first): all that something more may still show in.
  void Open(std::vector<TPicArea>& out);
  std::size_t Bytes() const {
    return px_.capacity() + level_[0].left.capacity() + level_[1].left.capacity() +
           (bands_[0].capacity() + bands_[1].capacity()) * sizeof(std::uint32_t);
  }

 private:
  friend class TPicRasterCanvas;
  // Blocks of 8 x 8 pixels (what is left: pixels), and of 8 x 8 blocks
  // (what is left: blocks).
  struct TLevel {
    std::vector<std::uint8_t> left;
    int shift = 0, w = 0, h = 0;
  };
  void Painted(int x, int y);  // a pixel newly painted
  bool Full(const TLevel& l, int bx1, int bx2, int by) const;
  bool Full(const TLevel& l, TPicPt a, TPicPt b, double reach) const;
  bool Full(const TLevel& l, double x1, double y1, double x2, double y2) const;

  std::vector<std::uint8_t> px_;  // 1: painted, or never to be
  TLevel level_[2];
  TPicArea area_;                        // the pixels to paint, within the raster
  std::vector<std::uint32_t> bands_[2];  // Open's
  int w_ = 0, h_ = 0;
};

// Draws into the pixels of clip only: square-ended lines of the pen's width,
// even-odd fills, square dots. With a cover it paints from the front: only
// pixels not painted yet in this render.
class TPicRasterCanvas : public TPicCanvas {
 public:
  TPicRasterCanvas(TPicRaster& raster, const TPicArea& clip, TPicTextPainter* texts = nullptr,
                   TPicCover* cover = nullptr);

  void BeginGroup(const TPicGroup& group, const TPicPen& pen) override;
  void Lines(const TPicPt* p, std::size_t nPts, std::uint32_t entities) override;
  void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t entities) override;
  void Polygon(const TPicPt* p, std::size_t n, std::uint32_t entities) override;
  void Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t entities) override;
  void Text(const TPicPt* box, std::u16string_view text) override;
  bool FromFront() override;
  bool Covered(const TPicPt* p, std::size_t n, bool closed, double reach) override;
  bool CoveredBox(double x1, double y1, double x2, double y2) override;

 private:
  void Segment(TPicPt a, TPicPt b);
  void ThinSegment(TPicPt a, TPicPt b);
  void FillPolygon(const TPicPt* p, std::size_t n);
  void Span(int y, int x1, int x2);  // [x1, x2) on row y, clipped
  void Plot(int x, int y);           // within clip
  void UnderSpan(int y, int x1, int x2);

  TPicRaster& r_;
  TPicArea clip_;
  TPicTextPainter* texts_;
  TPicCover* cover_;  // while painting from the front, else null
  TPicCover* keep_;
  std::uint32_t colour_ = 0xFF000000u;
  TPicRgb rgb_ = 0;
  double width_ = 1.0;
  struct TEdge {
    double y1, y2, x, dxdy;
  };
  std::vector<TEdge> edges_;
  std::vector<double> xs_;
};
