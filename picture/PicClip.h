// Cutting a segment to a box, for the raster and for the renderer alike.
#pragma once

#include "picture/Picture.h"

// Liang-Barsky: a-b becomes its part inside [x1, x2] x [y1, y2]; false when
// nothing is left.
bool ClipToBox(TPicPt& a, TPicPt& b, double x1, double y1, double x2, double y2);
