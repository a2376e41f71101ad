// A tooltip over a whole window: its help, shown where the mouse rests on
// the window itself (not on a child control that takes the mouse).
#pragma once

#include <windows.h>

namespace tooltip {

// Returns the tooltip window; its owner destroys it, or the caller earlier.
HWND Add(HWND window, const wchar_t* text);

// A new text for the tooltip of window that Add made.
void SetText(HWND tip, HWND window, const wchar_t* text);

}  // namespace tooltip
