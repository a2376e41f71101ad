// The width table's content: what show puts into the cells and marks, and
// what OK reads back from them.
#pragma once

#include "app/logic/FormView.h"
#include "transfer/SxfWidth.h"

// Column widths, headings, row names, counts and widths; rows with a count
// above 0 in bold; the first sixteen rows with a swatch of their colour.
void FillWidthTable(TFormView& view, const TSxfTable& counts, const TSxfTable& widths);

// Rows 1..256 of wid from the width column by the OK rule: text as a
// number, a value outside -1..30000 as no change.
void ReadWidthTable(const TFormView& view, TSxfTable& wid);
