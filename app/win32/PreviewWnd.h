// TPreviewWnd: the preview window's Win32 face, a top-level window owned by
// the dialog. TForm1 places, opens and closes it; TPreview makes its
// pictures. The window forwards the mouse and blits the last picture into
// its DC, moved and scaled to the view of the moment until the next is
// ready.
#pragma once

#include <windows.h>

#include "app/logic/Preview.h"
#include "app/win32/PreviewText.h"

class TPreviewWnd : public TPreviewWindow {
 public:
  // preview must outlive the window.
  TPreviewWnd(TPreview& preview, HWND owner);
  ~TPreviewWnd() override;
  TPreviewWnd(const TPreviewWnd&) = delete;
  TPreviewWnd& operator=(const TPreviewWnd&) = delete;

  // TPreviewWindow
  void Place(const TScreenRect& outer) override;
  void Open() override;
  void Close() override;
  bool IsOpen() const override;
  TWindowSize ClientSize() const override;
  TWindowSize FrameExtra() const override;
  void PictureReady() override;

  HWND Handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void Paint(HDC dc, const RECT& client);

  TPreview& preview_;
  TGdiTextPainter texts_;
  HWND hwnd_ = nullptr;
  HWND tip_ = nullptr;
  bool dragging_ = false;
};
