// The window as a Win32 dialog: the twelve controls of the layout, laid out
// at the DPI of the window's monitor, over the toolkit-free TForm1. Keys and
// clicks go to TForm1; TForm1 reaches the controls through TFormView.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/logic/Commands.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/FormView.h"
#include "app/win32/Window.h"

class TForm1;
class TWidthGridWnd;

class TWin32Form final : public TFormView, private TWindow {
 public:
  // exePath locates the transfer and settings files (see TForm1).
  explicit TWin32Form(std::u16string exePath);
  ~TWin32Form() override;
  TWin32Form(const TWin32Form&) = delete;
  TWin32Form& operator=(const TWin32Form&) = delete;

  // Shows the window and runs the message loop until it has closed.
  int Run(int showCommand);

  // A test of the layout instead of a run: shows the window, lays it out at
  // 96, 144 and 192 DPI and measures every caption, note, heading, row name
  // and the longest status messages (as the status line fits them) against
  // its control; writes one line per text to reportPath
  // (UTF-8) and returns the number that do not fit. Closes nothing: no file
  // is written but the report.
  int CheckFit(std::u16string_view reportPath);

  void RowsChanged(const TTableModel& table, int first, int last) override;
  void ShowGrid(const TGridState& grid) override;
  void ShowEditor(const TCellEditor& editor) override;
  std::u16string EditText() const override;
  void SetEditText(std::u16string_view text) override;
  void SetLabelM(std::u16string_view text) override;
  void SetStatusLine(const TStatusLine& line) override;
  void CloseWindow() override;
  TWindowPos Position() const override;
  void SetPosition(const TWindowPos& pos) override;
  TFocus Focus() const override;
  void ShowError(std::u16string_view text) override;
  std::vector<TScreenRect> WorkAreas() const override;
  TWindowSize FrameSize() const override;
  TWindowSize ClientSize() const override;
  void SetClientSize(TWindowSize client) override;
  double DpiScale() const override;
  std::unique_ptr<TPreviewWindow> MakePreviewWindow(TPreview& preview) override;
  int PickFromList(TListAt at, const std::vector<std::u16string>& entries, int current) override;
  std::u16string ClipboardText() const override;
  bool SetClipboardText(std::u16string_view text) override;
  // TQ58_TABLE_FILE, when set, answers without a dialog (for tests that
  // drive the window from outside).
  std::u16string AskTableFile(bool save) override;

 private:
  void OnPaint(HDC dc, const RECT& client) override;
  void OnSize(WPARAM kind, int width, int height) override;
  bool OnContextMenu(POINT at, bool fromKeys) override;
  bool OnCommand(int id, int code, HWND control) override;
  bool OnClose() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  // A key that is a command where the focus is goes to TForm1 before the
  // dialog manager or a control sees it; true when it was one.
  bool FormKey(const MSG& msg);
  void CreateControls();
  // Every control but the panels, with its place in the layout.
  std::vector<std::pair<HWND, layout::TId>> Controls() const;
  // Fonts and designed places at the DPI, then the window at size_.
  void ApplyDpi(UINT dpi, const RECT* suggested);
  // What the client area has beyond its designed size, in device pixels.
  TWindowSize Added() const;
  // The controls where the layout puts them at the window's size now
  // (app/logic/FormPlaces.h).
  void Follow();
  // The status line fitted to LabelM's width now.
  void ShowStatus();
  // Marks how many rows the table shows when that has changed (a test
  // that enlarges the window waits for it).
  void MarkRows();
  // Tahoma, or the system's dialog face where Tahoma has no glyphs of the
  // window's Japanese texts, at the layout's height.
  static HFONT WindowFontAt(UINT dpi);
  // Widens labels into the room beside them, shrinks a font where that is
  // not enough; fonts other than font_ go to shrunk_.
  void FitTexts();
  void PaintPanels(HDC dc) const;
  // The command table's entries of a menu, in their groups.
  void AppendCommands(HMENU menu, TMenuPlace place);
  // The context menu at a screen point.
  void ShowMenu(POINT at);
  // The system menu: the system's entries, then the command table's as
  // they are now.
  void FillSystemMenu();
  // The clipboard opened for the window; false when another program keeps
  // it open.
  bool OpenClipboard() const;
  // A command of either menu; false when cmd is none of ours.
  bool MenuCommand(UINT cmd);

  // A push button's frame and focus rectangle on either side of its
  // caption, at 96 DPI.
  static constexpr int kButtonMargin = 4;

  HWND button1_ = nullptr, button2_ = nullptr, label1_ = nullptr, button5_ = nullptr;
  HWND edit1_ = nullptr, button6_ = nullptr, label2_ = nullptr, label3_ = nullptr;
  HWND labelM_ = nullptr;
  std::unique_ptr<TWidthGridWnd> grid_;
  std::unique_ptr<TForm1> form_;
  int systemEntries_ = 0;  // the system menu's own entries
  HBRUSH background_ = nullptr;
  HFONT font_ = nullptr;
  std::vector<HFONT> shrunk_;
  UINT dpi_ = 96;
  // The client size in 96-DPI pixels: what a DPI change keeps and the
  // settings keep; not changed by a minimised window.
  TWindowSize size_{layout::kClientWidth, layout::kClientHeight};
  bool applying_ = false;  // sizing the window for size_: WM_SIZE keeps size_
  int rowsMarked_ = 0;
  TStatusLine status_;          // as the logic gave it, fitted again as LabelM widens
  HFONT statusFont_ = nullptr;  // the status line's, where it had to shrink
  HWND statusTip_ = nullptr;
  HWND lastFocus_ = nullptr;  // restored when the window is activated again
};
