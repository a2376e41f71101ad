// tq58-bench-picture.exe: the preview's stages (picture_stages.h) through
// the Win32 face's real path: TPreview makes the pixels on its drawing
// thread, the window TPreviewWnd blits them into its DC (a synchronous
// WM_PAINT); the key goes into the width grid as the dialog holds it (the
// digit as WM_CHAR, then the commit that Return makes through the dialog).
// clang-format off
#include <windows.h>  // before the other Windows headers
#include <commctrl.h>
// clang-format on

#include <chrono>

#include "app/logic/FormLayout.h"
#include "app/win32/PreviewWnd.h"
#include "app/win32/WidthGridWnd.h"
#include "bench/picture_stages.h"

namespace {

// Hands the window manager what it sent: the preview's "picture ready"
// posts and the show's messages.
void Pump() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Until the window is on the screen: before that a paint paints nothing.
void Shown(HWND hwnd) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!::IsWindowVisible(hwnd) && std::chrono::steady_clock::now() < until) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
  ::UpdateWindow(hwnd);
  Pump();
}

}  // namespace

int main(int argc, char** argv) {
  TPictureBench bench;
  if (!bench.Parse(argc, argv)) return 2;
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&icc);
  if (!bench.Load()) return 1;

  TPreview preview(bench.Doc());
  TPreviewWnd window(preview, nullptr);
  // The client area of the benchmark's size.
  const TWindowSize extra = window.FrameExtra();
  window.Place({40, 40, bench.Width() + extra.Width, bench.Height() + extra.Height});
  window.Open();
  const HWND hwnd = window.Handle();
  Shown(hwnd);
  preview.SetWindow(&window);
  // As the dialog does: the faint rows drawn ahead while the table is up.
  preview.Prepare(bench.Width(), bench.Height());
  preview.WaitBuilt();

  // The table: the width grid in a window of its own.
  const HWND dialog =
      ::CreateWindowExW(0, L"STATIC", L"tq58", WS_OVERLAPPEDWINDOW, 60, 60, 320, 260, nullptr,
                        nullptr, ::GetModuleHandleW(nullptr), nullptr);
  TWidthGridWnd grid(dialog, 1);
  grid.SetDpi(96, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  ::SetWindowPos(grid.Handle(), nullptr, 0, 0, 300, 230, SWP_NOZORDER);

  TBenchFace face;
  face.repaint = [&] { ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); };
  face.shown = [&] {
    preview.Wait();
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
  };
  face.keyAt = [&](int row) {
    if (!::IsWindowVisible(dialog)) {
      ::ShowWindow(dialog, SW_SHOW);
      Shown(dialog);
      ::SetFocus(grid.Handle());
    }
    grid.SetSelection({layout::kWidthCol, row + 1, layout::kWidthCol, row + 1});
    Pump();
  };
  face.key = [&](int row) {
    ::SendMessageW(grid.Handle(), WM_CHAR, L'5', 0);
    grid.CommitEditor();
    grid.CloseEditor(true);
    Pump();
    return grid.Cell(layout::kWidthCol, row + 1) == u"5";
  };
  bench.Run(preview, face);
  preview.SetWindow(nullptr);
  ::DestroyWindow(dialog);
  return 0;
}
