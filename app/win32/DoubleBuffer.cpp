/*
 * Drawing lands in a bitmap selected into a memory DC until Flush copies it; the destructor
 * selects the old bitmap back first, as GDI does not delete a selected one.
 */
#include "app/win32/DoubleBuffer.h"

TDoubleBuffer::TDoubleBuffer(HDC target, const RECT& area)
    : target_(target),
      area_(area),
      mem_(::CreateCompatibleDC(target)),
      bitmap_(::CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top)),
      oldBitmap_(::SelectObject(mem_, bitmap_)) {}

TDoubleBuffer::~TDoubleBuffer() {
  ::SelectObject(mem_, oldBitmap_);
  ::DeleteObject(bitmap_);
  ::DeleteDC(mem_);
}

void TDoubleBuffer::Flush() const {
  ::BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, mem_,
           0, 0, SRCCOPY);
}
