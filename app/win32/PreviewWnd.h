// TPreviewWnd: the preview window's Win32 face, a top-level window owned by
// the dialog. TForm1 places, opens and closes it; TPreview makes its
// pictures. The window forwards the mouse and blits the last picture into
// its DC, moved and scaled to the view of the moment until the next is
// ready.
#pragma once

#include <windows.h>

#include "app/logic/HelpTip.h"
#include "app/logic/Preview.h"
#include "app/win32/PreviewText.h"
#include "app/win32/Window.h"

class TPreviewWnd final : public TWindow, public TPreviewWindow {
 public:
  // preview must outlive the window.
  TPreviewWnd(TPreview& preview, HWND owner);
  ~TPreviewWnd() override;

  // TPreviewWindow
  void Place(const TScreenRect& outer) override;
  void Open() override;
  void Close() override;
  bool IsOpen() const override;
  TWindowSize ClientSize() const override;
  TWindowSize FrameExtra() const override;
  void PictureReady() override;

 private:
  void OnPaint(HDC dc, const RECT& client) override;
  void OnSize(WPARAM kind, int width, int height) override;
  bool OnWheel(int delta, POINT at) override;
  bool OnMouse(UINT msg, POINT at, WPARAM keys) override;
  bool OnKeyDown(WPARAM key) override;
  bool OnClose() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(HDC dc, const RECT& client);
  // A drag or a zoom begins: the help goes, and waits for the pointer to
  // rest (app/logic/HelpTip.h).
  void HoldHelp();

  TPreview& preview_;
  TGdiTextPainter texts_;
  HWND tip_ = nullptr;
  bool dragging_ = false;
  THelpTip help_;
};
