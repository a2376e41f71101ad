// The width table as the handlers see it: cells by (column, row) where row 0
// is the heading row, the selection as a rectangle, the column and row
// counts. The Qt table keeps the heading row in its horizontal header, so
// grid row r is table row r - 1.
#pragma once

#include <string>
#include <string_view>

class QTableWidget;

struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

class TGridAdapter {
 public:
  explicit TGridAdapter(QTableWidget& grid) : grid_(grid) {}

  int ColCount() const;
  int RowCount() const;  // the heading row included

  std::u16string Cell(int col, int row) const;
  void SetCell(int col, int row, std::u16string_view text);
  void SetColWidth(int col, int width);

  // The selected block; the current cell alone when nothing is selected.
  TGridRect Selection() const;
  // Selects the block and makes its bottom right cell the current one.
  void SetSelection(const TGridRect& r);

  // True while a cell editor is open.
  bool EditorOpen() const;
  // Writes an open editor's text into its cell, so that readers of the cells
  // see what the user has typed so far.
  void CommitEditor();

 private:
  QTableWidget& grid_;
};
