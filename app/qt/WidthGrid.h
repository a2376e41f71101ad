// The width table's Qt grid: its structure (3 columns, the heading row, 256
// rows, only the width column selectable and editable) and the row marks.
#pragma once

#include <functional>
#include <string_view>

#include "app/logic/FormView.h"

class QTableWidget;
class QToolButton;
class QWidget;

// A grid of the layout's columns and 256 rows below its heading, every cell
// present and empty, the current cell at column 2 of the first row.
QTableWidget* CreateWidthGrid(QWidget* parent);

// Grid row `row` (1..256) in bold or not, with or without a swatch before
// its name.
void MarkRow(QTableWidget& grid, int row, const TRowMark& mark);

// The width cell of `row` in a warning colour while it has a note, plain
// again when the note is empty (its tooltip says the note).
void MarkCellNote(QTableWidget& grid, int row, std::u16string_view note);

// The drop button over the current width cell (app/logic/DropButton.h),
// following it as it moves and scrolls; a click calls open. The button
// never takes the keyboard focus.
QToolButton* AddDropButton(QTableWidget& grid, std::function<void()> open);
