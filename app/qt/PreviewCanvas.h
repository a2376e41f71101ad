// The picture's canvas on a QPainter: pens and batches as the renderer hands
// them, texts written where they are tall enough to read.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <vector>

#include "picture/PicRender.h"

class TQtPicCanvas : public TPicCanvas {
 public:
  explicit TQtPicCanvas(QPainter& painter) : p_(painter) {}

  void BeginGroup(const TPicGroup& group, const TPicPen& pen) override;
  void Lines(const TPicPt* p, std::size_t nPts, std::uint32_t entities) override;
  void Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t entities) override;
  void Polygon(const TPicPt* p, std::size_t n, std::uint32_t entities) override;
  void Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t entities) override;
  void Text(const TPicPt* box, std::u16string_view text) override;

 private:
  const QPointF* Points(const TPicPt* p, std::size_t n);

  QPainter& p_;
  QColor colour_;
  QPen pen_;
  std::vector<QPointF> buf_;
  std::vector<QRectF> rects_;
};
