// The width table's grid: its structure (3 columns, the heading row, 256
// rows, only column 2 selectable and editable) and the marks that help a
// user find the colours in use among 256 rows.
#pragma once

#include "transfer/SxfWidth.h"

class QTableWidget;
class QWidget;

inline constexpr int kGridCols = 3;
inline constexpr int kGridRowHeight = 24;
inline constexpr int kGridCol0Width = 160;

// A grid of kGridCols columns and kSxfRows rows below its heading, every cell
// present and empty, the current cell at column 2 of the first row.
QTableWidget* CreateWidthGrid(QWidget* parent);

// Rows with a count above 0 in bold; a swatch of its display colour before
// the name of each of the first sixteen colours.
void MarkColorsInUse(QTableWidget& grid, const TSxfTable& counts);
