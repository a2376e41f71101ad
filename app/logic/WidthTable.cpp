#include "app/logic/WidthTable.h"

#include "app/logic/CellText.h"
#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "common/Numbers.h"
#include "transfer/JwwGaibu.h"

namespace {

int At(const TSxfTable& t, int row) { return t[static_cast<std::size_t>(row)]; }

}  // namespace

void FillWidthTable(TFormView& view, const TSxfTable& counts, const TSxfTable& widths) {
  view.SetColWidth(0, layout::kNameColWidth);
  view.SetColWidth(1, layout::kCountColWidth);
  view.SetColWidth(layout::kWidthCol, layout::kWidthColWidth);
  view.SetCell(0, 0, u"SXF線色");
  view.SetCell(1, 0, u"要素数");
  view.SetCell(2, 0, u"線幅");
  for (int row = 1; row <= kSxfRows; ++row) view.SetCell(0, row, SxfRowName(row));
  for (int row = 1; row <= kSxfRows; ++row) {
    view.SetCell(1, row, IntToText(At(counts, row)));
    view.SetCell(layout::kWidthCol, row, IntToText(At(widths, row)));
  }
  for (int row = 1; row <= kSxfRows; ++row) {
    TRowMark mark;
    mark.Bold = At(counts, row) > 0;
    if (IsStandardRow(row)) mark.Swatch = TJGdata::GetColorDisp(SxfColourNumber(row));
    mark.Tip = RowTip(row);
    view.SetRowMark(row, mark);
  }
}

void ReadWidthTable(const TFormView& view, TSxfTable& wid) {
  for (int row = 1; row <= kSxfRows; ++row) {
    wid[static_cast<std::size_t>(row)] = ReadWidthCell(view.Cell(layout::kWidthCol, row)).Width;
  }
}
