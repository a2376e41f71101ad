// The width table as a Win32 control: a heading row that stays in place, the
// rows of the logic's table model under it (app/logic/TableModel.h), grid
// lines, only the edited column selectable and editable. Painted by itself
// from the model; an EDIT child is the in-place editor.
#pragma once

#include <windows.h>
// clang-format off
#include <commctrl.h>
// clang-format on

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/FormLayout.h"
#include "app/logic/FormView.h"
#include "app/logic/GridState.h"
#include "app/logic/TableModel.h"
#include "app/win32/Window.h"
#include "transfer/SxfWidth.h"

class TWidthGridWnd final : public TWindow {
 public:
  static constexpr int kCols = layout::kGridCols;
  static constexpr int kRows = kSxfRows + 1;  // the heading row included

  // Creates the control as a child of parent with the given control id.
  TWidthGridWnd(HWND parent, int id);
  ~TWidthGridWnd() override;

  // Rescales rows, columns and fonts for the DPI; font is the window's font
  // at that DPI (the control does not own it). The columns are then fitted
  // to the widest texts they can show, measured in that font, which shrinks
  // where they cannot be fitted beside each other.
  void SetDpi(UINT dpi, HFONT font);

  // The model the table paints, alive as long as the control; none: an
  // empty table.
  void SetModel(const TTableModel* table);
  // What rows first..last show has changed (row 0: the heading).
  void RowsChanged(int first, int last);

  // A text as the table shows it, what it needs and what its column has,
  // in device pixels.
  struct TTextCheck {
    int Col = 0;
    std::u16string Text;
    int Need = 0;
    int Width = 0;
  };
  // Every text the table shows now and every sample the columns are fitted
  // to, measured in the font it is drawn in; the last entry is the columns
  // together against the width beside the scroll bar.
  std::vector<TTextCheck> CheckTexts() const;
  // The screen point under the current cell's bottom left corner, where a
  // list for it opens.
  POINT BelowCurrent() const;

  // The logic's grid state, painted as it is now (the current row, the
  // block, the top row in view).
  void ShowGrid(const TGridState& grid);
  // Tells OnInput how many whole rows the view shows.
  void TellPage();

  // Called with the keys, clicks, wheel and scroll bar as the logic's input.
  std::function<void(const TGridInput&)> OnInput;
  // The cell editor as the logic holds it: shown on its row with its text
  // and selection, or hidden (nothing is reported: the logic has the text).
  void ShowEditor(const TCellEditor& editor);
  // Called when a character typed or a double click would start an edit
  // of the current cell (F2 is a command), with each text typed into the
  // editor, and when the editor loses the focus to another control of the
  // window (the edit ends keeping its text).
  std::function<void(TEditStart, std::u16string_view)> OnStartEdit;
  std::function<void(std::u16string_view)> OnEditorTyped;
  std::function<void(bool)> OnEditorEnd;
  // Called on a click on the current width cell's drop button (the grid
  // has the focus by then, the current cell and the block are as before).
  std::function<void()> OnDropButton;

 private:
  static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                     DWORD_PTR self);
  void OnPaint(HDC dc, const RECT& client) override;
  void OnSize(WPARAM kind, int width, int height) override;
  bool OnCommand(int id, int code, HWND control) override;
  void OnFocus(bool gained) override;
  // The keys went to the logic before.
  bool OnKeyDown(WPARAM key) override;
  bool OnChar(wchar_t c) override;
  bool OnVScroll(int code) override;
  bool OnWheel(int delta, POINT at) override;
  bool OnMouse(UINT msg, POINT at, WPARAM keys) override;
  bool OnNotify(const NMHDR& hdr, LRESULT& result) override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  void Paint(HDC dc, const RECT& client);
  void PaintCell(HDC dc, int col, int row, const RECT& r);
  // The tooltip follows the cell under the mouse.
  void Hover(int x, int y);
  void FillTip(NMTTDISPINFOW& info);
  // Moves the tip about to show beside its cell; false: where it is.
  bool PlaceTip() const;

  // What the model says cell (col, row) shows.
  TCell CellNow(int col, int row, bool withTip) const;
  // The columns and the font fitted to the samples at the client's width.
  void FitColumns(int available);
  std::vector<int> ColumnNeeds(int px) const;
  // What a cell's text needs: indent, swatch, text and grid line.
  int CellNeed(HFONT font, std::u16string_view text, bool swatch) const;

  int RowHeight() const;
  int ColLeft(int col) const;
  int ColWidth(int col) const;
  // Client rect of a cell; data rows by their place under the heading.
  RECT CellRect(int col, int row) const;
  // A cell's rect without its grid lines, and the drop button in it.
  RECT InnerRect(int col, int row) const;
  RECT DropButtonRect(int row) const;
  // Marks where the shown button is on the screen, for a test that clicks it.
  void MarkDropButton();
  // The data row at client y (rows above or below the view included).
  int RowAtY(int y) const;

  void Relayout();
  void UpdateScrollBar();
  void Moved(int oldTop);  // repaints after a move of the cursor
  void Input(const TGridInput& in) {
    if (OnInput) OnInput(in);
  }
  // The editor on editor.Row with its text and selection.
  void OpenEditor(const TCellEditor& editor);
  void HideEditor();
  void EndEdit(bool keepText) {
    if (editRow_ != 0 && OnEditorEnd) OnEditorEnd(keepText);
  }
  void PlaceEditor();

  HWND editor_ = nullptr;
  UINT dpi_ = 96;
  HFONT base_ = nullptr;  // the window's, at the DPI
  HFONT font_ = nullptr;  // the table's own, base_ shrunk where it must
  HFONT bold_ = nullptr;
  const std::vector<TCellSample> samples_ = WidestCellTexts();

  const TTableModel* table_ = nullptr;
  std::array<int, kCols> fitted_{};  // device pixels
  HWND tip_ = nullptr;
  int hoverCol_ = -1, hoverRow_ = -1;
  std::wstring tipText_;         // the shown tooltip's text, alive while it shows
  TGridState shown_{kRows - 1};  // the logic's, as last shown
  int page_ = 1;                 // whole rows the view shows
  int editRow_ = 0;              // the row being edited, 0 when the editor is closed
  bool opening_ = false;         // the editor takes the logic's text: no typing
  bool dragging_ = false;
  bool dropPushed_ = false;    // the list opened by the button is up
  std::u16string dropMarked_;  // what MarkDropButton marked last
  int wheel_ = 0;              // wheel movement not yet turned into rows
};
