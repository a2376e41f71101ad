// The width table as the logic keeps it: the text of every width cell as
// the user left it, what OK makes of it and the note that says so, and the
// block of rows chosen. A face shows the table and reports edits; nothing is
// read back from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/logic/FormView.h"
#include "transfer/SxfWidth.h"

class TWidthTable {
 public:
  // Every row "-1"; the current cell, row 1, chosen.
  TWidthTable();

  const std::u16string& Text(int row) const { return rows_[At(row)].text; }
  // The width OK stores for row's text, and what OK will do with a text it
  // does not take as shown (empty when it does).
  int Width(int row) const { return widths_[At(row)]; }
  const std::u16string& Note(int row) const { return rows_[At(row)].note; }
  // Rows 1..256 by the OK rule.
  const TSxfTable& Widths() const { return widths_; }

  void SetText(int row, std::u16string_view text);
  // Each row's text is its width in decimal.
  void SetWidths(const TSxfTable& wid);

  // The block chosen, the current cell alone when nothing is; its rows
  // clipped to 1..256.
  const TGridRect& Selection() const { return selection_; }
  void SetSelection(const TGridRect& r) { selection_ = r; }
  int FirstRow() const;
  int LastRow() const;

 private:
  struct TRow {
    std::u16string text;
    std::u16string note;
  };
  static std::size_t At(int row) { return static_cast<std::size_t>(row); }

  std::array<TRow, kSxfRows + 1> rows_;
  TSxfTable widths_{};
  TGridRect selection_;
};
