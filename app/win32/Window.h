// One window of ours: a class registered once, one window procedure that
// hands every message to the object's HandleMessage, and the handle. Each
// window overrides HandleMessage and leaves what it does not handle to
// Default.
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

class TWindow {
 public:
  TWindow() = default;
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  HWND Handle() const { return hwnd_; }

 protected:
  // Registers the class on its first use and creates the window; from its
  // first message on, the window's messages reach HandleMessage.
  void Create(const TWindowClass& cls, DWORD exStyle, const wchar_t* title, DWORD style, int x,
              int y, int width, int height, HWND parent, HMENU menuOrId);

  virtual LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK Relay(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
};
