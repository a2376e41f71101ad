// The pixels a window shows while the next picture is being made: the last
// one moved and scaled to the view of the moment. Done here rather than by a
// face's own stretching blit, so both faces show the same pixels and only
// copy them out.
#pragma once

#include "picture/PicRaster.h"
#include "picture/PicView.h"

// src, made for the view made, as a window showing now sees it: each pixel
// takes the pixel of src under its centre, background where src has none.
// out takes now's size.
void PlaceFrame(const TPicRaster& src, const TPicView& made, const TPicView& now,
                TPicRgb background, TPicRaster& out);

// Whether a picture made for a shows as it is in b.
bool SameFrame(const TPicView& a, const TPicView& b);
