// The picture as an SVG document: what the windows show with every row
// chosen, nothing culled, at a fixed size. One group per row and colour
// (id "row-N" or "other-RRGGBB", data-row N, 0 for the items of no row),
// within it one group per pen; every element carries data-n, the entities
// of its row that it draws.
#pragma once

#include <string>

#include "picture/Picture.h"
#include "transfer/SxfWidth.h"

// longSide: the pixels of the picture's longer side.
std::string PictureSvg(const TPicture& pic, const TSxfTable& widths, int longSide = 1600);
