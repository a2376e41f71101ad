#include "app/qt/PreviewCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QtMath>
#include <cmath>

namespace {

// Texts lower than this are only their box: no one reads them, and laying
// them out costs more than everything else on the screen.
constexpr double kReadablePx = 7.0;

int Count(std::size_t n) { return static_cast<int>(n); }

}  // namespace

void TQtPicCanvas::BeginGroup(const TPicGroup& group, const TPicPen& pen) {
  colour_ = QColor(RgbR(pen.rgb), RgbG(pen.rgb), RgbB(pen.rgb));
  // Width 0 is Qt's one-pixel cosmetic pen, the fast path for thin lines.
  // Square ends and bevelled joins: round ones cost curves for every line
  // of a wide pen, and at a preview's size they look the same.
  pen_ = QPen(colour_, pen.widthPx <= 1.0 ? 0.0 : pen.widthPx, Qt::SolidLine, Qt::SquareCap,
              Qt::BevelJoin);
  if (group.tier == TPicTier::Fill) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour_);
  } else {
    p_.setPen(pen_);
    p_.setBrush(Qt::NoBrush);
  }
}

const QPointF* TQtPicCanvas::Points(const TPicPt* p, std::size_t n) {
  buf_.resize(n);
  for (std::size_t k = 0; k < n; ++k) buf_[k] = QPointF(p[k].x, p[k].y);
  return buf_.data();
}

void TQtPicCanvas::Lines(const TPicPt* p, std::size_t nPts, std::uint32_t) {
  p_.drawLines(Points(p, nPts), Count(nPts / 2));
}

void TQtPicCanvas::Polyline(const TPicPt* p, std::size_t n, bool closed, std::uint32_t) {
  if (closed) {
    p_.drawPolygon(Points(p, n), Count(n));
  } else {
    p_.drawPolyline(Points(p, n), Count(n));
  }
}

void TQtPicCanvas::Polygon(const TPicPt* p, std::size_t n, std::uint32_t) {
  p_.drawPolygon(Points(p, n), Count(n), Qt::OddEvenFill);
}

void TQtPicCanvas::Dots(const TPicPt* p, std::size_t n, double sizePx, std::uint32_t) {
  if (sizePx <= 1.0) {
    const QPen saved = p_.pen();
    p_.setPen(QPen(colour_, 0.0));
    p_.drawPoints(Points(p, n), Count(n));
    p_.setPen(saved);
    return;
  }
  // Squares filled as rectangles: the painter's fast path, unlike wide points.
  rects_.resize(n);
  const double h = sizePx / 2;
  for (std::size_t k = 0; k < n; ++k) rects_[k] = QRectF(p[k].x - h, p[k].y - h, sizePx, sizePx);
  const QPen savedPen = p_.pen();
  const QBrush savedBrush = p_.brush();
  p_.setPen(Qt::NoPen);
  p_.setBrush(colour_);
  p_.drawRects(rects_.data(), Count(n));
  p_.setPen(savedPen);
  p_.setBrush(savedBrush);
}

void TQtPicCanvas::Text(const TPicPt* box, std::u16string_view text) {
  const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  const double len = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  if (h < kReadablePx || len <= 0.0) {
    TPicCanvas::Text(box, text);
    return;
  }
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  QFont font = p_.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(h))));
  const double advance = QFontMetricsF(font).horizontalAdvance(s);
  if (advance <= 0.0) {
    TPicCanvas::Text(box, text);
    return;
  }
  p_.save();
  p_.setFont(font);
  p_.setPen(QPen(colour_));
  p_.translate(box[0].x, box[0].y);
  p_.rotate(qRadiansToDegrees(std::atan2(box[1].y - box[0].y, box[1].x - box[0].x)));
  p_.scale(len / advance, 1.0);  // the text fills its box's length, as the host lays it out
  p_.drawText(QPointF(0.0, -QFontMetricsF(font).descent()), s);
  p_.restore();
}
