// Where the preview opens: beside the dialog on the dialog's screen, at its
// preferred size where the work area has room; otherwise as large as fits
// in the room left of, right of, above or below the dialog, so that it
// never covers the table.
#pragma once

#include <vector>

#include "app/logic/FormView.h"

// dialog: the dialog's outer rectangle; preferred and smallest: outer sizes;
// gap: pixels between the two windows. No areas: right of the dialog at the
// preferred size.
TScreenRect PlacePreview(const TScreenRect& dialog, TWindowSize preferred, TWindowSize smallest,
                         int gap, const std::vector<TScreenRect>& areas);
