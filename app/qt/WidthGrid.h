// The width table's Qt grid: a view of the logic's table model (3 columns,
// the heading row, 256 rows, only the width column selectable and
// editable), its cell tooltips and the drop button.
#pragma once

#include <functional>
#include <string_view>

class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class TTableModel;
class TWidthModel;

// What the grid tells its owner.
struct TGridHooks {
  // An edit of the item model (row 1.., text).
  std::function<void(int, std::u16string_view)> edited;
  // A cell editor made, before it shows.
  std::function<void(QLineEdit*)> editorMade;
  // An editor the view closed (true: it would have kept the text).
  std::function<void(bool)> editorClosed;
};

// A view of table under its heading row, the current cell at column 2 of
// the first row. It opens no editor by itself.
QTableView* CreateWidthGrid(QWidget* parent, const TTableModel& table, TGridHooks hooks);

// The grid's model, as CreateWidthGrid made it.
TWidthModel& GridModel(const QTableView& grid);

// The drop button over the current width cell (app/logic/DropButton.h),
// following it as it moves and scrolls; a click calls open. The button
// never takes the keyboard focus.
QToolButton* AddDropButton(QTableView& grid, std::function<void()> open);
