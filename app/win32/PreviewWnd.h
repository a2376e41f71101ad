// TPreviewWnd: the preview window's Win32 face, a top-level window owned by
// the dialog and placed beside it. TPreview holds its behaviour; this window
// forwards the mouse and paints through TGdiPicCanvas into a memory bitmap.
#pragma once

#include <windows.h>

#include "app/logic/Preview.h"
#include "app/win32/Window.h"

class TPreviewWnd final : public TWindow {
 public:
  // jg must outlive the window; the dialog destroys it before the document
  // goes.
  TPreviewWnd(const TJGdata& jg, HWND owner);
  ~TPreviewWnd() override;

  // Shows the window without taking the keyboard from the dialog: widths
  // typed there show here at once. The first show fits the drawing.
  void Show();
  bool Visible() const;
  // The table changed: new widths or other rows chosen. Redraws at once when
  // that changes the picture.
  void SetChoice(const TPreviewChoice& choice);

 private:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(HDC dc, const RECT& client);
  void Redraw();

  TPreview preview_;
  TPreviewChoice choice_;
  HWND tip_ = nullptr;
  bool chosen_ = false;  // choice_ holds what preview_ draws
  bool fitted_ = false;
  bool dragging_ = false;
};
