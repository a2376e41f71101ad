// The width table as both faces show it: its columns, each defined once
// (heading, width, whether it is edited, the widest texts it must fit, what
// its cells show), and one query for what any cell shows now. A face asks
// it for what it paints; the logic tells the face which rows changed
// (TFormView::RowsChanged) and never sets a cell.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/FormLayout.h"
#include "transfer/SxfWidth.h"

class TRewritePreview;
class TTableModel;
class TWidthTable;

// What one cell shows.
struct TCell {
  static constexpr int kNoSwatch = -1;
  std::u16string Text;
  bool Bold = false;       // the row's colour is in use
  int Swatch = kNoSwatch;  // the document's colour value, r + 256 g + 65536 b
  bool Marked = false;     // OK will not take the text as shown: a warning colour
  std::u16string Tip;      // empty: none
};

// A text the table may show: in which column, in bold or not, with a swatch
// before it or not, as a heading or in a cell.
struct TCellSample {
  int Col = 0;
  std::u16string Text;
  bool Bold = false;
  bool Swatch = false;
  bool Heading = false;
};

struct TColumn {
  std::u16string_view Heading;
  int Width = 0;          // at 96 DPI, before the faces fit it to its texts
  bool Editable = false;  // selectable and edited; the others play fixed columns
  // The widest texts the column can show, its heading's included, whatever
  // the file holds: what a face measures to size the column once.
  void (*Widest)(int col, std::vector<TCellSample>& out) = nullptr;
  // Colour row's cell (1..256) into cell; the text, bold and swatch always,
  // the mark and the tooltip too.
  void (*Fill)(const TTableModel& m, int colour, TCell& cell, bool withTip) = nullptr;
  // The heading's tooltip; null: none.
  std::u16string (*HeadingTip)() = nullptr;
  // The heading now, where it follows the file; null: Heading.
  std::u16string_view (*HeadingNow)(const TTableModel& m) = nullptr;
};

// The columns, left to right.
std::span<const TColumn> Columns();
// Their widths at 96 DPI, before the faces fit them to their texts.
std::array<int, layout::kGridCols> ColumnWidths();

// Every column's widest texts, in column order.
std::vector<TCellSample> WidestCellTexts();

class TTableModel {
 public:
  // The data the columns read, kept by the logic and alive as long as this.
  TTableModel(const TSxfTable& counts, const TWidthTable& widths, const TRewritePreview& now);

  // The rows shown under the heading, and the colour row (1..256) each of
  // them shows, in colour order: every colour, or only those with an
  // entity (none with one: every colour).
  int Rows() const { return shown_.empty() ? kSxfRows : static_cast<int>(shown_.size()); }
  int ColourOf(int shownRow) const {
    return shown_.empty() ? shownRow : shown_[static_cast<std::size_t>(shownRow - 1)];
  }
  // The shown row of colour, or of the first colour shown after it (the
  // last row past them all).
  int ShownRowOf(int colour) const;
  bool InUseOnly() const { return inUseOnly_; }
  // Chooses the rows shown, from the counts as they are now.
  void ShowInUseOnly(bool on);
  int Cols() const { return static_cast<int>(Columns().size()); }

  // What cell (col, row) shows; row 0 is the heading row, rows 1.. the shown
  // rows. withTip false leaves Tip empty, for a face that only paints.
  TCell Cell(int col, int row, bool withTip = true) const;

  // The data of the columns.
  int Count(int colour) const { return counts_[static_cast<std::size_t>(colour)]; }
  const TWidthTable& Widths() const { return widths_; }
  const TRewritePreview& Now() const { return now_; }

  // The width column's heading: "線幅", or that the file takes no width.
  const std::u16string& WidthHeading() const { return widthHeading_; }
  // True when it changed.
  bool SetWidthHeading(std::u16string_view heading);

 private:
  const TSxfTable& counts_;
  const TWidthTable& widths_;
  const TRewritePreview& now_;
  std::u16string widthHeading_;
  bool inUseOnly_ = false;
  std::vector<int> shown_;  // the colours shown; empty: every colour
};
