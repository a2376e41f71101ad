// The Win32 face's writer of glyphs into the preview's pixels: the text
// fills its box, turned along its baseline, in the window's font, drawn by
// GDI into a small bitmap over the pixels it covers.
#pragma once

#include "picture/PicRaster.h"

class TGdiTextPainter : public TPicTextPainter {
 public:
  void Text(TPicRaster& raster, const TPicArea& clip, const TPicPt* box, std::u16string_view text,
            TPicRgb rgb) override;
};
