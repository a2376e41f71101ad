// The Qt face's writer of glyphs into the preview's pixels: the text fills
// its box, turned along its baseline, in the application's font.
#pragma once

#include "picture/PicRaster.h"

class TQtTextPainter : public TPicTextPainter {
 public:
  void Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box, std::u16string_view text,
            TPicRgb rgb) override;
};
