#include "app/qt/WidthGrid.h"

#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "app/logic/FormLayout.h"
#include "app/qt/QtConvert.h"
#include "app/qt/TypedDigits.h"
#include "transfer/SxfWidth.h"

namespace {

using layout::kSwatchSize;

QIcon Swatch(int rgb) {
  QPixmap pm(kSwatchSize, kSwatchSize);
  pm.fill(ToQColor(rgb));
  QPainter p(&pm);
  p.setPen(ToQColor(layout::kSwatchFrame));
  p.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
  p.end();
  QIcon icon;
  // The name cells are disabled (they cannot be selected); the swatch keeps
  // its colour there.
  icon.addPixmap(pm, QIcon::Normal);
  icon.addPixmap(pm, QIcon::Disabled);
  return icon;
}

// The cell editor converts full-width digits and minus signs as typed.
class TWidthDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) ConvertWhileTyping(line);
    return editor;
  }
};

}  // namespace

QTableWidget* CreateWidthGrid(QWidget* parent) {
  using namespace layout;
  auto* grid = new QTableWidget(kSxfRows, kGridCols, parent);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setMinimumSectionSize(kGridRowHeight);
  grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

  QHeaderView* head = grid->horizontalHeader();
  head->setFixedHeight(kGridRowHeight);
  head->setDefaultSectionSize(kGridCol0Width);
  head->setSectionResizeMode(QHeaderView::Fixed);
  head->setSectionsClickable(false);
  head->setHighlightSections(false);

  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  grid->setTabKeyNavigation(false);
  grid->setIconSize(QSize(kSwatchSize, kSwatchSize));

  // Columns 0 and 1 play the fixed columns: disabled items can be neither
  // current, selected nor edited, and the cursor keys pass them by. They keep
  // the normal text colour and a fixed-cell background.
  QPalette pal = grid->palette();
  pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
  grid->setPalette(pal);
  const QBrush fixedBack = pal.color(QPalette::Active, QPalette::Button);
  for (int row = 0; row < kSxfRows; ++row) {
    for (int col = 0; col < kGridCols; ++col) {
      auto* item = new QTableWidgetItem;
      if (col == kWidthCol) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      } else {
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(fixedBack);
      }
      grid->setItem(row, col, item);
    }
  }
  for (int col = 0; col < kGridCols; ++col)
    grid->setHorizontalHeaderItem(col, new QTableWidgetItem);
  grid->setItemDelegateForColumn(kWidthCol, new TWidthDelegate(grid));
  grid->setCurrentCell(0, kWidthCol);
  return grid;
}

void MarkRow(QTableWidget& grid, int row, const TRowMark& mark) {
  QFont bold;
  bold.setBold(true);  // only the weight, the rest comes from the grid
  for (int col = 0; col < grid.columnCount(); ++col) {
    grid.item(row - 1, col)->setData(Qt::FontRole, mark.Bold ? QVariant(bold) : QVariant());
  }
  QTableWidgetItem* name = grid.item(row - 1, 0);
  name->setIcon(mark.Swatch == TRowMark::kNoSwatch ? QIcon() : Swatch(mark.Swatch));
  name->setToolTip(ToQString(mark.Tip));
}

void MarkCellNote(QTableWidget& grid, int row, std::u16string_view note) {
  QTableWidgetItem* cell = grid.item(row - 1, layout::kWidthCol);
  // Unchanged marks are not set again: every set repaints and reports a change.
  const QString tip = ToQString(note);
  if (cell->toolTip() == tip) return;
  // A mark is no edit of the cell's text.
  const QSignalBlocker quiet(&grid);
  cell->setToolTip(tip);
  cell->setBackground(note.empty() ? QBrush() : QBrush(ToQColor(layout::kNoteBack)));
}
