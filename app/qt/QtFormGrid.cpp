// TQtForm's grid as TFormView addresses it. The Qt table keeps the heading
// row in its horizontal header, so grid row r is table row r - 1.
#include <QAbstractItemDelegate>
#include <QItemSelection>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/GridState.h"
#include "app/qt/FitText.h"
#include "app/qt/QtConvert.h"
#include "app/qt/QtForm.h"
#include "app/qt/WidthGrid.h"

int TQtForm::ColCount() const { return StringGrid1->columnCount(); }

int TQtForm::RowCount() const { return StringGrid1->rowCount() + 1; }

std::u16string TQtForm::Cell(int col, int row) const {
  const QTableWidgetItem* item =
      row == 0 ? StringGrid1->horizontalHeaderItem(col) : StringGrid1->item(row - 1, col);
  return item ? item->text().toStdU16String() : std::u16string();
}

void TQtForm::SetCell(int col, int row, std::u16string_view text) {
  QTableWidgetItem* item =
      row == 0 ? StringGrid1->horizontalHeaderItem(col) : StringGrid1->item(row - 1, col);
  if (item) {
    item->setText(ToQString(text));
  } else if (row == 0) {
    StringGrid1->setHorizontalHeaderItem(col, new QTableWidgetItem(ToQString(text)));
  } else {
    StringGrid1->setItem(row - 1, col, new QTableWidgetItem(ToQString(text)));
  }
}

void TQtForm::SetColWidth(int col, int width) {
  if (col < 0 || col >= layout::kGridCols) return;
  colWidths_[static_cast<std::size_t>(col)] = width;
  FitColumns(*StringGrid1, colWidths_, layout::kFontPixels);
}

void TQtForm::SetRowMark(int row, const TRowMark& mark) { MarkRow(*StringGrid1, row, mark); }

void TQtForm::SetCellNote(int row, std::u16string_view note) {
  MarkCellNote(*StringGrid1, row, note);
}

void TQtForm::SetCellTip(int col, int row, std::u16string_view tip) {
  QTableWidgetItem* item =
      row == 0 ? StringGrid1->horizontalHeaderItem(col) : StringGrid1->item(row - 1, col);
  const QString text = ToQString(tip);
  if (item == nullptr || item->toolTip() == text) return;
  // A tip up for this cell would say what it no longer holds.
  if (QToolTip::isVisible() && QToolTip::text() == item->toolTip()) QToolTip::hideText();
  // A tip is no edit of the cell's text.
  const QSignalBlocker quiet(StringGrid1);
  item->setToolTip(text);
}

TGridRect TQtForm::Selection() const {
  const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
  if (ranges.isEmpty()) {
    const QModelIndex cur = StringGrid1->currentIndex();
    if (!cur.isValid()) return {};
    return {cur.column(), cur.row() + 1, cur.column(), cur.row() + 1};
  }
  TGridRect r{ranges[0].leftColumn(), ranges[0].topRow() + 1, ranges[0].rightColumn(),
              ranges[0].bottomRow() + 1};
  for (const QTableWidgetSelectionRange& s : ranges) {
    r.Left = std::min(r.Left, s.leftColumn());
    r.Top = std::min(r.Top, s.topRow() + 1);
    r.Right = std::max(r.Right, s.rightColumn());
    r.Bottom = std::max(r.Bottom, s.bottomRow() + 1);
  }
  return r;
}

void TQtForm::ShowGrid(const TGridState& g) {
  const bool was = std::exchange(showingGrid_, true);
  QAbstractItemModel* model = StringGrid1->model();
  QItemSelectionModel* sel = StringGrid1->selectionModel();
  const int col = layout::kWidthCol;
  sel->setCurrentIndex(model->index(g.Current() - 1, col), QItemSelectionModel::NoUpdate);
  sel->select(
      QItemSelection(model->index(g.SelTop() - 1, col), model->index(g.SelBottom() - 1, col)),
      QItemSelectionModel::ClearAndSelect);
  StringGrid1->verticalScrollBar()->setValue(g.Top() - 1);
  showingGrid_ = was;
}

bool TQtForm::EditorOpen() const {
  return StringGrid1->indexWidget(StringGrid1->currentIndex()) != nullptr;
}

void TQtForm::CommitEditor() {
  const QModelIndex cur = StringGrid1->currentIndex();
  if (QWidget* editor = StringGrid1->indexWidget(cur)) {
    StringGrid1->itemDelegateForIndex(cur)->setModelData(editor, StringGrid1->model(), cur);
  }
}

void TQtForm::CloseEditor(bool keepText) {
  const QModelIndex cur = StringGrid1->currentIndex();
  QWidget* editor = StringGrid1->indexWidget(cur);
  if (!editor) return;
  // The delegate's own signals, as its key handling sends them; the view
  // releases the editor and takes the focus back.
  QAbstractItemDelegate* delegate = StringGrid1->itemDelegateForIndex(cur);
  if (keepText) emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, keepText ? QAbstractItemDelegate::SubmitModelCache
                                              : QAbstractItemDelegate::RevertModelCache);
}
