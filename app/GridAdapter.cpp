/*
 * Converts between the grid's rows, where row 0 is the heading, and a Qt table that keeps its
 * headings in the horizontal header. Reads and writes turn row r into table row r - 1, and
 * selections coming back get 1 added; columns pass unchanged. The adapter holds only a reference,
 * so the contents, the selection and an open editor all live in the table.
 */
#include "app/GridAdapter.h"

#include <QAbstractItemDelegate>
#include <QItemSelection>
#include <QTableWidget>
#include <algorithm>

namespace {

QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

int TGridAdapter::ColCount() const { return grid_.columnCount(); }

int TGridAdapter::RowCount() const { return grid_.rowCount() + 1; }

std::u16string TGridAdapter::Cell(int col, int row) const {
  const QTableWidgetItem* item =
      row == 0 ? grid_.horizontalHeaderItem(col) : grid_.item(row - 1, col);
  // A position without an item reads as empty text, the same as an item whose text is empty.
  return item ? item->text().toStdU16String() : std::u16string();
}

void TGridAdapter::SetCell(int col, int row, std::u16string_view text) {
  if (row == 0) {
    if (QTableWidgetItem* head = grid_.horizontalHeaderItem(col)) {
      head->setText(ToQString(text));
    } else {
      grid_.setHorizontalHeaderItem(col, new QTableWidgetItem(ToQString(text)));
    }
    return;
  }
  if (QTableWidgetItem* item = grid_.item(row - 1, col)) {
    item->setText(ToQString(text));
  } else {
    grid_.setItem(row - 1, col, new QTableWidgetItem(ToQString(text)));
  }
}

void TGridAdapter::SetColWidth(int col, int width) { grid_.setColumnWidth(col, width); }

TGridRect TGridAdapter::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = grid_.selectedRanges();
  if (ranges.isEmpty()) {
    const QModelIndex cur = grid_.currentIndex();
    if (!cur.isValid()) return {};
    return {cur.column(), cur.row() + 1, cur.column(), cur.row() + 1};
  }
  TGridRect r{ranges[0].leftColumn(), ranges[0].topRow() + 1, ranges[0].rightColumn(),
              ranges[0].bottomRow() + 1};
  // Several ranges merge into their bounding rectangle: table rows 0 to 2 and 4 to 5 come back as
  // Top 1, Bottom 6.
  for (const QTableWidgetSelectionRange& s : ranges) {
    r.Left = std::min(r.Left, s.leftColumn());
    r.Top = std::min(r.Top, s.topRow() + 1);
    r.Right = std::max(r.Right, s.rightColumn());
    r.Bottom = std::max(r.Bottom, s.bottomRow() + 1);
  }
  return r;
}

void TGridAdapter::SetSelection(const TGridRect& r) {
  QAbstractItemModel* model = grid_.model();
  QItemSelectionModel* sel = grid_.selectionModel();
  const QModelIndex corner = model->index(r.Bottom - 1, r.Right);
  // NoUpdate moves the current cell without touching the selection; select then replaces the old
  // block. Top 1 and Bottom 256 become table rows 0 and 255.
  sel->setCurrentIndex(corner, QItemSelectionModel::NoUpdate);
  sel->select(QItemSelection(model->index(r.Top - 1, r.Left), corner),
              QItemSelectionModel::ClearAndSelect);
}

bool TGridAdapter::EditorOpen() const { return grid_.indexWidget(grid_.currentIndex()) != nullptr; }

void TGridAdapter::CommitEditor() {
  const QModelIndex cur = grid_.currentIndex();
  if (QWidget* editor = grid_.indexWidget(cur)) {
    // The delegate copies the editor's value into the model; nothing here closes the editor.
    grid_.itemDelegateForIndex(cur)->setModelData(editor, grid_.model(), cur);
  }
}
