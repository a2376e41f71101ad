/*
 * Answers the views from the logic's table on demand and keeps no cell text of its own. Model rows
 * count from 0 and table rows from 1, as table row 0 is the heading that headerData serves, so
 * data and setData add one and RowsChanged takes one off. An edit only goes out through the
 * callback; the views hear of a change when RowsChanged is called.
 */
#include "app/qt/WidthModel.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/TableModel.h"
#include "app/qt/QtConvert.h"

// table is held by reference and must outlive the model.
TWidthModel::TWidthModel(const TTableModel& table, QBrush fixedBack,
                         std::function<void(int, std::u16string_view)> edited, QObject* parent)
    : QAbstractTableModel(parent),
      table_(table),
      rows_(table.Rows()),
      fixedBack_(std::move(fixedBack)),
      edited_(std::move(edited)) {}

int TWidthModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TWidthModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_.Cols();
}

QIcon TWidthModel::Swatch(int rgb) const {
  auto it = swatches_.find(rgb);
  if (it != swatches_.end()) return *it;
  using layout::kSwatchSize;
  QPixmap pm(kSwatchSize, kSwatchSize);
  pm.fill(ToQColor(rgb));
  QPainter p(&pm);
  p.setPen(ToQColor(layout::kSwatchFrame));
  // The one-pixel outline reaches one pixel beyond the given width and height, so the full size
  // would lose its right and bottom edges.
  p.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
  // The painter must let go of the pixmap before the icon takes it.
  p.end();
  QIcon icon;
  // The name cells are disabled (they cannot be selected); the swatch keeps
  // its colour there.
  icon.addPixmap(pm, QIcon::Normal);
  icon.addPixmap(pm, QIcon::Disabled);
  return *swatches_.insert(rgb, icon);
}

QVariant TWidthModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column();
  const int row = index.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ToQString(table_.Cell(col, row, false).Text);
    case Qt::FontRole: {
      if (!table_.Cell(col, row, false).Bold) return {};
      QFont bold;
      bold.setBold(true);  // only the weight, the rest comes from the view
      return bold;
    }
    case Qt::DecorationRole: {
      const TCell cell = table_.Cell(col, row, false);
      if (cell.Swatch == TCell::kNoSwatch) return {};
      return Swatch(cell.Swatch);
    }
    case Qt::BackgroundRole:
      // Tested before the mark, so a marked cell in a column that is not edited still gets
      // fixedBack_.
      if (!Columns()[static_cast<std::size_t>(col)].Editable) return fixedBack_;
      if (table_.Cell(col, row, false).Marked) return QBrush(ToQColor(layout::kNoteBack));
      return {};
    case Qt::ToolTipRole: {
      // Only the two tooltip roles call Cell without the false, and only they read Tip.
      const TCell cell = table_.Cell(col, row);
      if (cell.Tip.empty()) return {};
      return ToQString(cell.Tip);
    }
    default:
      return {};
  }
}

QVariant TWidthModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return ToQString(table_.Cell(section, 0, false).Text);
  if (role == Qt::ToolTipRole) {
    const TCell cell = table_.Cell(section, 0);
    if (!cell.Tip.empty()) return ToQString(cell.Tip);
  }
  return {};
}

Qt::ItemFlags TWidthModel::flags(const QModelIndex& index) const {
  // The columns that are not edited play the fixed columns: they can be
  // neither current, selected nor edited, and the cursor keys pass them by.
  if (!index.isValid() || !Columns()[static_cast<std::size_t>(index.column())].Editable) {
    return Qt::NoItemFlags;
  }
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TWidthModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
    return false;
  }
  // An edit that leaves the text as it was is none, as in a table of items.
  const QString text = value.toString();
  if (text == data(index, Qt::EditRole).toString()) return true;
  // No dataChanged is sent from here, and the result is true whatever the callback made of the
  // text.
  if (edited_) edited_(index.row() + 1, text.toStdU16String());
  return true;
}

void TWidthModel::RowsChanged(int first, int last) {
  if (rows_ != table_.Rows()) {
    beginResetModel();
    // Changed between the two reset calls, so that the views never meet a new row count without
    // being told to start again.
    rows_ = table_.Rows();
    endResetModel();
    return;
  }
  // For example, rows 0..5 announce the heading, then model rows 0..4; rows 0..0 stop after the
  // heading, as first becomes 1 and passes last.
  if (first <= 0) {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    first = 1;
  }
  last = std::min(last, rowCount());
  if (first > last) return;
  emit dataChanged(index(first - 1, 0), index(last - 1, columnCount() - 1));
}
