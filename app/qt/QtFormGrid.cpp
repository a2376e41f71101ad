// TQtForm's grid as TFormView addresses it. The Qt table keeps the heading
// row in its horizontal header, so grid row r is table row r - 1.
#include <QAbstractItemDelegate>
#include <QItemSelection>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/GridState.h"
#include "app/qt/QtConvert.h"
#include "app/qt/QtForm.h"
#include "app/qt/WidthGrid.h"
#include "app/qt/WidthModel.h"

std::u16string TQtForm::Cell(int col, int row) const {
  const QAbstractItemModel& m = *StringGrid1->model();
  const QVariant text =
      row == 0 ? m.headerData(col, Qt::Horizontal, Qt::DisplayRole) : m.index(row - 1, col).data();
  return text.toString().toStdU16String();
}

// The rows go on as given, without the r - 1 shift the other methods make.
void TQtForm::RowsChanged(const TTableModel&, int first, int last) {
  GridModel(*StringGrid1).RowsChanged(first, last);
}

// The smallest rectangle around the selected ranges, in grid rows: table rows 2 to 4 give Top 3
// and Bottom 5. With nothing selected the current cell stands in.
TGridRect TQtForm::Selection() const {
  const QItemSelection ranges = StringGrid1->selectionModel()->selection();
  if (ranges.isEmpty()) {
    const QModelIndex cur = StringGrid1->currentIndex();
    if (!cur.isValid()) return {};
    return {cur.column(), cur.row() + 1, cur.column(), cur.row() + 1};
  }
  // Started from a real range, as a zeroed rectangle would hold Left and Top at 0.
  TGridRect r{ranges[0].left(), ranges[0].top() + 1, ranges[0].right(), ranges[0].bottom() + 1};
  for (const QItemSelectionRange& s : ranges) {
    r.Left = std::min(r.Left, s.left());
    r.Top = std::min(r.Top, s.top() + 1);
    r.Right = std::max(r.Right, s.right());
    r.Bottom = std::max(r.Bottom, s.bottom() + 1);
  }
  return r;
}

void TQtForm::ShowGrid(const TGridState& g) {
  // Setting the scroll bar below signals valueChanged, which would send ScrollTo back to the logic
  // without this flag. The old value is put back so that a nested call does not clear it early.
  const bool was = std::exchange(showingGrid_, true);
  QAbstractItemModel* model = StringGrid1->model();
  QItemSelectionModel* sel = StringGrid1->selectionModel();
  const int col = layout::kWidthCol;
  sel->setCurrentIndex(model->index(g.Current() - 1, col), QItemSelectionModel::NoUpdate);
  sel->select(
      QItemSelection(model->index(g.SelTop() - 1, col), model->index(g.SelBottom() - 1, col)),
      QItemSelectionModel::ClearAndSelect);
  // Last, since a visible view may scroll by itself to a new current cell.
  StringGrid1->verticalScrollBar()->setValue(g.Top() - 1);
  showingGrid_ = was;
}

bool TQtForm::EditorOpen() const {
  return StringGrid1->indexWidget(StringGrid1->currentIndex()) != nullptr;
}

void TQtForm::ShowEditor(const TCellEditor& e) {
  const QModelIndex cur = StringGrid1->currentIndex();
  QWidget* open = StringGrid1->indexWidget(cur);
  if (!e.Open()) {
    // The view releases the editor (its text the logic has already) and
    // takes the focus back; not again for an editor it is closing itself.
    if (open != nullptr && !viewClosing_) {
      // The view then destroys the editor through the delegate, which calls EditorClosed.
      emit StringGrid1->itemDelegateForIndex(cur)->closeEditor(open);
    }
    return;
  }
  const QModelIndex at = StringGrid1->model()->index(e.Row - 1, layout::kWidthCol);
  // setText signals textChanged, which EditorMade's handler would otherwise report as typing.
  const bool was = std::exchange(openingEditor_, true);
  // An editor already open in the cell is kept and only gets the new text and selection.
  if (StringGrid1->indexWidget(at) == nullptr) StringGrid1->edit(at);
  if (auto* line = qobject_cast<QLineEdit*>(StringGrid1->indexWidget(at))) {
    line->setText(ToQString(e.Text));
    // The caret at the selection's end.
    line->setSelection(e.SelStart, e.SelEnd - e.SelStart);
  }
  openingEditor_ = was;
}

void TQtForm::EditorClosed(bool keep) {
  if (destroying_) return;
  // Ending the edit may lead back to ShowEditor, which must not close this editor a second time.
  const bool was = std::exchange(viewClosing_, true);
  form_.EndEdit(keep);
  viewClosing_ = was;
}
