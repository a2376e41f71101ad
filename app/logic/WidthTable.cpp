#include "app/logic/WidthTable.h"

#include <algorithm>
#include <utility>

#include "app/logic/CellText.h"
#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "common/Numbers.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"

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

int TWidthTable::FirstRow() const { return std::max(selection_.Top, 1); }

int TWidthTable::LastRow() const { return std::min(selection_.Bottom, kSxfRows); }

void FillWidthTable(TFormView& view, const TSxfTable& counts, const TWidthTable& table) {
  view.SetColWidth(0, layout::kNameColWidth);
  view.SetColWidth(1, layout::kCountColWidth);
  view.SetColWidth(layout::kWidthCol, layout::kWidthColWidth);
  view.SetCell(0, 0, layout::kNameHeading);
  view.SetCell(1, 0, layout::kCountHeading);
  view.SetCell(2, 0, layout::kWidthHeading);
  for (int row = 1; row <= kSxfRows; ++row) view.SetCell(0, row, SxfRowName(row));
  for (int row = 1; row <= kSxfRows; ++row) {
    view.SetCell(1, row, IntToText(Value(counts, row)));
    view.SetCell(layout::kWidthCol, row, table.Text(row));
  }
  for (int row = 1; row <= kSxfRows; ++row) {
    TRowMark mark;
    mark.Bold = Value(counts, row) > 0;
    if (IsStandardRow(row)) mark.Swatch = TJGdata::GetColorDisp(SxfColourNumber(row));
    mark.Tip = RowTip(row);
    view.SetRowMark(row, mark);
  }
}

std::vector<TCellSample> WidestCellTexts() {
  std::vector<TCellSample> samples = {
      {0, std::u16string(layout::kNameHeading), false, false, true},
      {1, std::u16string(layout::kCountHeading), false, false, true},
      {layout::kWidthCol, std::u16string(layout::kWidthHeading), false, false, true},
      {layout::kWidthCol, std::u16string(layout::kNoWidthHeading), false, false, true},
      {1, std::u16string(layout::kCountDigits, u'8'), true, false},
      {layout::kWidthCol, IntToText(kWidthMax), true, false},
      {layout::kWidthCol, IntToText(kWidthMin), true, false},
  };
  for (int row = 1; row <= kSxfRows; ++row) {
    samples.push_back({0, SxfRowName(row), true, IsStandardRow(row)});
  }
  return samples;
}
