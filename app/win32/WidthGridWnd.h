// The width table as a Win32 control: a heading row that stays in place, 256
// rows of three columns under it, grid lines, only the width column
// selectable and editable. Painted by itself; an EDIT child is the in-place
// editor. Rows can be bold and carry a colour swatch before their name.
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
#include "app/logic/WidthTable.h"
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

  std::u16string Cell(int col, int row) const;
  void SetCell(int col, int row, std::u16string_view text);
  void SetColWidth(int col, int width);  // at 96 DPI, before fitting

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
  void SetRowMark(int row, const TRowMark& mark);
  // A width cell that OK will not take as shown: coloured, the note as its
  // tooltip; an empty note clears the mark.
  void SetCellNote(int row, std::u16string_view note);
  // A cell's tooltip (row 0: the heading); the name cells' come with their
  // marks.
  void SetCellTip(int col, int row, std::u16string_view tip);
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
  // Called while digits are typed into the editor.
  std::function<void()> OnChange;

  bool EditorOpen() const { return editRow_ != 0; }
  std::u16string EditorText() const;
  // The editor's text into its cell, reported as an edit; the editor stays.
  void CommitEditor();
  void CloseEditor(bool keepText);
  // Called after an edit has ended keeping its text, or was committed, with
  // the edited row and its text.
  std::function<void(int, std::u16string_view)> OnCellEdited;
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
  // F2 opens the editor; the other keys went to the logic before.
  bool OnKeyDown(WPARAM key) override;
  bool OnChar(wchar_t c) override;
  bool OnVScroll(int code) override;
  bool OnWheel(int delta, POINT at) override;
  bool OnMouse(UINT msg, POINT at, WPARAM keys) override;
  bool OnNotify(const NMHDR& hdr, LRESULT& result) override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  void Paint(HDC dc, const RECT& client);
  void PaintCell(HDC dc, int col, int row, const RECT& r);
  // F2: opens the editor on the current cell.
  void EditCurrent();
  // The tooltip follows the cell under the mouse.
  void Hover(int x, int y);
  void FillTip(NMTTDISPINFOW& info);
  // Moves the tip about to show beside its cell; false: where it is.
  bool PlaceTip() const;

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
  // With the caret after the text, or the text selected.
  void OpenEditor(std::u16string_view text, bool selectAll = false);
  void PlaceEditor();

  HWND editor_ = nullptr;
  UINT dpi_ = 96;
  HFONT base_ = nullptr;  // the window's, at the DPI
  HFONT font_ = nullptr;  // the table's own, base_ shrunk where it must
  HFONT bold_ = nullptr;
  const std::vector<TCellSample> samples_ = WidestCellTexts();

  std::vector<std::u16string> cells_;  // kCols * kRows, row by row
  std::array<int, kCols> colWidths_{layout::kGridCol0Width, layout::kGridCol0Width,
                                    layout::kGridCol0Width};
  std::array<int, kCols> fitted_{};  // device pixels
  std::vector<TRowMark> marks_;
  std::vector<std::u16string> notes_;  // per row, of the width cell
  std::vector<std::u16string> tips_;   // kCols * kRows, row by row
  HWND tip_ = nullptr;
  int hoverCol_ = -1, hoverRow_ = -1;
  std::wstring tipText_;         // the shown tooltip's text, alive while it shows
  TGridState shown_{kRows - 1};  // the logic's, as last shown
  int page_ = 1;                 // whole rows the view shows
  int editRow_ = 0;              // the row being edited, 0 when the editor is closed
  bool dragging_ = false;
  bool dropPushed_ = false;    // the list opened by the button is up
  std::u16string dropMarked_;  // what MarkDropButton marked last
  int wheel_ = 0;              // wheel movement not yet turned into rows
};
