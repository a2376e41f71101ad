#include "app/WidthTable.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

#include "transfer/JwwGaibu.h"

namespace {

constexpr int kEditCol = 2;
constexpr int kSwatchRows = 16;
constexpr int kSwatchSize = 12;

QIcon Swatch(int rgb) {
  // The document keeps colours as r + 256 g + 65536 b.
  const QColor fill(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
  QPixmap pm(kSwatchSize, kSwatchSize);
  pm.fill(fill);
  QPainter p(&pm);
  p.setPen(QColor(96, 96, 96));
  p.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
  p.end();
  QIcon icon;
  // The name cells are disabled (they cannot be selected); the swatch keeps
  // its colour there.
  icon.addPixmap(pm, QIcon::Normal);
  icon.addPixmap(pm, QIcon::Disabled);
  return icon;
}

}  // namespace

QTableWidget* CreateWidthGrid(QWidget* parent) {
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
      if (col == kEditCol) {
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
  grid->setCurrentCell(0, kEditCol);
  return grid;
}

void MarkColorsInUse(QTableWidget& grid, const TSxfTable& counts) {
  QFont bold;
  bold.setBold(true);  // only the weight, the rest comes from the grid
  for (int n = 1; n <= kSxfRows; ++n) {
    for (int col = 0; col < kGridCols; ++col) {
      QTableWidgetItem* item = grid.item(n - 1, col);
      item->setData(Qt::FontRole,
                    counts[static_cast<std::size_t>(n)] > 0 ? QVariant(bold) : QVariant());
    }
    if (n <= kSwatchRows) {
      grid.item(n - 1, 0)->setIcon(Swatch(TJGdata::GetColorDisp(100 + n)));
    }
  }
}
