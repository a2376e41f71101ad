/*
 * Draws one text straight into the raster's memory, clipped to the given area.
 */
#include "app/qt/PreviewText.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QtMath>
#include <cmath>

void TQtTextPainter::Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box,
                          std::u16string_view text, TPicRgb rgb) {
  const double h = std::hypot(box[3].x - box[0].x, box[3].y - box[0].y);
  const double len = std::hypot(box[1].x - box[0].x, box[1].y - box[0].y);
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  QFont font;
  // A box 0.3 pixels high rounds to 0, but a font's pixel size must be positive, so it gets 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(h))));
  const QFontMetricsF metrics(font);
  const double advance = metrics.horizontalAdvance(s);
  // Empty text ends here, which also keeps the division by advance below from zero.
  if (advance <= 0.0) return;
  // The raster's own pixels, written in place.
  QImage image(reinterpret_cast<uchar*>(raster.Data()), raster.Width(), raster.Height(),
               static_cast<qsizetype>(raster.Stride() * 4), QImage::Format_RGB32);
  QPainter p(&image);
  p.setClipRect(clip.x1, clip.y1, clip.x2 - clip.x1, clip.y2 - clip.y1);
  p.setFont(font);
  p.setPen(QColor(RgbR(rgb), RgbG(rgb), RgbB(rgb)));
  // The text is scaled first, then turned, then moved to box[0]: an advance of 80 in a box 100
  // long is stretched by 1.25.
  p.translate(box[0].x, box[0].y);
  p.rotate(qRadiansToDegrees(std::atan2(box[1].y - box[0].y, box[1].x - box[0].x)));
  p.scale(len / advance, 1.0);  // the text fills its box's length, as the host lays it out
  p.drawText(QPointF(0.0, -metrics.descent()), s);
}
