// One window of ours: a class registered once, one window procedure that
// sorts the usual messages to their handlers (OnPaint, OnSize, OnCommand,
// OnContextMenu, the keys, the mouse...) and the rest to OnMessage, and the
// handle. Each window overrides the handlers it needs; a handler that
// returns false leaves the message to the system.
#pragma once

#include <windows.h>

struct TWindowClass {
  const wchar_t* Name = nullptr;
  UINT Style = 0;
  HCURSOR Cursor = nullptr;     // the arrow when null
  HBRUSH Background = nullptr;  // null: the window paints every pixel
  HICON Icon = nullptr;         // the system's when null
  HICON SmallIcon = nullptr;
};

// How a window paints: the system does (no OnPaint), OnPaint on the
// window's own device context, or OnPaint off screen and copied in one go
// (no flicker; the background is never erased first).
enum class TPainting { System, Direct, Buffered };

class TWindow {
 public:
  TWindow() = default;
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return hwnd_; }

 protected:
  // Registers the class on its first use and creates the window; from its
  // first message on, the window's messages reach its handlers.
  void Create(const TWindowClass& cls, DWORD exStyle, const wchar_t* title, DWORD style, int x,
              int y, int width, int height, HWND parent, HMENU menuOrId,
              TPainting painting = TPainting::System);

  virtual void OnPaint(HDC /*dc*/, const RECT& /*client*/) {}
  virtual void OnSize(WPARAM /*kind*/, int /*width*/, int /*height*/) {}
  virtual bool OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { return false; }
  // at on the screen; fromKeys: Shift+F10 or the menu key (at is -1, -1).
  virtual bool OnContextMenu(POINT /*at*/, bool /*fromKeys*/) { return false; }
  virtual bool OnKeyDown(WPARAM /*key*/) { return false; }
  virtual bool OnChar(wchar_t /*c*/) { return false; }
  // The buttons' presses, releases and double clicks and the moves, at a
  // client point.
  virtual bool OnMouse(UINT /*msg*/, POINT /*at*/, WPARAM /*keys*/) { return false; }
  // Wheel movement at a screen point.
  virtual bool OnWheel(int /*delta*/, POINT /*at*/) { return false; }
  virtual bool OnVScroll(int /*code*/) { return false; }
  virtual bool OnNotify(const NMHDR& /*hdr*/, LRESULT& /*result*/) { return false; }
  virtual void OnFocus(bool /*gained*/) {}
  virtual bool OnClose() { return false; }
  // Every other message.
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }

  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  void Paint();

  TPainting painting_ = TPainting::System;
};
