// TFormView: what the window's logic asks of a toolkit. A face (a window in
// some toolkit) implements it and forwards its events to TForm1; the logic
// holds no toolkit type. The grid is addressed as (column, row) with row 0
// the heading row, whatever the toolkit keeps the heading in.
#pragma once

#include <string>
#include <string_view>

// A block of grid cells, corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// The window's outer top left corner in screen pixels, as the settings file
// keeps it (it may be negative on a screen left of or above the main one).
struct TWindowPos {
  int Left = 0;
  int Top = 0;
  friend bool operator==(const TWindowPos&, const TWindowPos&) = default;
};

// The marks of one table row: bold while its colour is in use, and a swatch
// of the colour before the name for the first sixteen rows.
struct TRowMark {
  static constexpr int kNoSwatch = -1;
  bool Bold = false;
  int Swatch = kNoSwatch;  // the document's colour value, r + 256 g + 65536 b
  friend bool operator==(const TRowMark&, const TRowMark&) = default;
};

class TFormView {
 public:
  virtual ~TFormView() = default;

  // The width table.
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;  // the heading row included
  virtual std::u16string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, std::u16string_view text) = 0;
  virtual void SetColWidth(int col, int width) = 0;
  virtual void SetRowMark(int row, const TRowMark& mark) = 0;

  // The selected block; the current cell alone when nothing is selected.
  virtual TGridRect Selection() const = 0;
  // Selects the block and makes its bottom right cell the current one.
  virtual void SetSelection(const TGridRect& r) = 0;

  // The cell editor: open or not; its text written into its cell while it
  // stays open; closed keeping its text or dropping it.
  virtual bool EditorOpen() const = 0;
  virtual void CommitEditor() = 0;
  virtual void CloseEditor(bool keepText) = 0;

  // Edit1, the box that change-to reads.
  virtual std::u16string EditText() const = 0;
  virtual void SetEditText(std::u16string_view text) = 0;

  // LabelM's caption, painted before the call returns (the close after OK
  // shows it while the rewrite blocks the event loop).
  virtual void SetLabelM(std::u16string_view text) = 0;

  // Closes the window; the face calls TForm1::FormClose from its close event.
  virtual void CloseWindow() = 0;
  virtual TWindowPos Position() const = 0;
  virtual void SetPosition(const TWindowPos& pos) = 0;
};
