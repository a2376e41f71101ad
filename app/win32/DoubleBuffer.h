// Painting off screen: a memory bitmap the size of the area, drawn into and
// then copied to the window in one go, so that a repaint does not flicker.
#pragma once

#include <windows.h>

// BeginPaint and EndPaint around one WM_PAINT.
class TPaintScope {
 public:
  explicit TPaintScope(HWND hwnd) : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
  ~TPaintScope() { ::EndPaint(hwnd_, &ps_); }
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

  HDC DC() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

class TDoubleBuffer {
 public:
  // area is in the target's coordinates; the buffer's own start at 0, 0.
  TDoubleBuffer(HDC target, const RECT& area);
  ~TDoubleBuffer();
  TDoubleBuffer(const TDoubleBuffer&) = delete;
  TDoubleBuffer& operator=(const TDoubleBuffer&) = delete;

  HDC DC() const { return mem_; }
  // Copies what was drawn to the target.
  void Flush() const;

 private:
  HDC target_;
  RECT area_;
  HDC mem_;
  HBITMAP bitmap_;
  HGDIOBJ oldBitmap_;
};
