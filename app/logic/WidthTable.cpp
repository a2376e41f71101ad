/*
 * Keeps each row's text, note and width in agreement by sending single edits and whole tables
 * alike through SetText.
 */
#include "app/logic/WidthTable.h"

#include <algorithm>
#include <utility>

#include "app/logic/CellText.h"
#include "app/logic/FormLayout.h"
#include "common/Numbers.h"

namespace {

int Value(const TSxfTable& t, int row) { return t[static_cast<std::size_t>(row)]; }

}  // namespace

TWidthTable::TWidthTable() : selection_{layout::kWidthCol, 1, layout::kWidthCol, 1} {
  TSxfTable none;
  none.fill(kWidthMin);
  SetWidths(none);
}

void TWidthTable::SetText(int row, std::u16string_view text) {
  if (row < 1 || row > kSxfRows) return;
  TCellReading r = ReadWidthCell(text);
  TRow& cell = rows_[At(row)];
  cell.text = text;
  cell.note = std::move(r.Note);
  widths_[At(row)] = r.Width;
}

void TWidthTable::SetWidths(const TSxfTable& wid) {
  for (int row = 1; row <= kSxfRows; ++row) SetText(row, IntToText(Value(wid, row)));
}

// A block of rows 0 to 300 gives 1 to 256; one wholly outside gives a first row above the last, so
// a loop from one to the other does nothing.
int TWidthTable::FirstRow() const { return std::max(selection_.Top, 1); }

int TWidthTable::LastRow() const { return std::min(selection_.Bottom, kSxfRows); }
