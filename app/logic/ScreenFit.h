// Where the window goes when the saved position would put it outside what
// the screens show: the nearest position at which it is whole on a screen.
#pragma once

#include <vector>

#include "app/logic/FormView.h"

// pos is the window's outer top left corner, width × height its outer size,
// areas the screens' visible work areas (without task bars). A position from
// which the user can still drag the window stays, even partly off a screen
// (where the user put it): some screen shows a piece of its title bar at
// least kGrabWidth wide and half its height. Otherwise the window moves the
// shortest distance that puts it whole into some area (pressed against the
// area's top left corner when it is larger). No areas: pos stays.
inline constexpr int kTitleHeight = 24;
inline constexpr int kGrabWidth = 48;
TWindowPos FitOnScreen(TWindowPos pos, int width, int height,
                       const std::vector<TScreenRect>& areas);

// The same for a window that may be larger than designed: its outer size
// first shrinks to the work area it comes back on (the one that shows its
// title bar, else the nearest), never below least. A window that shrank
// moves whole into that area; one that did not is placed by FitOnScreen.
TScreenRect FitBoundsOnScreen(TWindowPos pos, TWindowSize size, TWindowSize least,
                              const std::vector<TScreenRect>& areas);
