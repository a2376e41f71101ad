// Where the preview opens: on the dialog's screen, never over the dialog.
// Beside it at the preferred size where the work area has room (right,
// left, below, above); else as large as the largest free room beside it
// allows, down to a smallest size that still shows the picture. Only when
// no room beside the dialog holds that may it cover the dialog's lower part
// (its notes and buttons), and never its title bar or table: smaller than
// the smallest size, if need be.
#pragma once

#include <vector>

#include "app/logic/FormView.h"

// dialog: the dialog's outer rectangle; frame: what the preview's frame adds
// to its drawing area; dpi: pixels per pixel at 96 dots per inch. No
// areas: right of the dialog at the preferred size.
TScreenRect PlacePreview(const TScreenRect& dialog, TWindowSize frame, double dpi,
                         const std::vector<TScreenRect>& areas);
