// Display scaling for a window that is per-monitor DPI aware: the layout is
// given in pixels at 96 DPI and multiplied by the DPI of the window's
// monitor. The newer DPI functions are looked up at run time, so the program
// still starts on a Windows without them (there the system DPI is used).
#pragma once

#include <windows.h>

#include "app/logic/FormLayout.h"

namespace dpi {

inline constexpr UINT kBase = layout::kLayoutDpi;

// The DPI of the monitor the window is on.
UINT ForWindow(HWND hwnd);

// px at 96 DPI, at the given DPI.
inline int Scale(int px, UINT dpi) { return ::MulDiv(px, static_cast<int>(dpi), kBase); }

// The outer size of a window of that style whose client area is the rect.
void AdjustFrame(RECT& r, DWORD style, DWORD exStyle, UINT dpi);

// GetSystemMetrics at the given DPI.
int SystemMetric(int index, UINT dpi);

// The window font: the face name at a character height of px (96 DPI).
HFONT WindowFont(const wchar_t* face, int px, UINT dpi, bool bold);

}  // namespace dpi
