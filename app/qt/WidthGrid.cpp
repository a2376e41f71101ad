#include "app/qt/WidthGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>

#include "app/logic/DropButton.h"
#include "app/logic/FormLayout.h"
#include "app/logic/TestMarks.h"
#include "app/qt/QtConvert.h"
#include "app/qt/TypedDigits.h"
#include "transfer/SxfWidth.h"

namespace {

using layout::kSwatchSize;

TCellBox ToBox(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect ToQRect(const TCellBox& b) { return {b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top}; }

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
  // The editor leaves the drop button beside it uncovered.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override {
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    const int right = BesideDropButton(ToBox(option.rect), layout::kLayoutDpi).Right;
    QRect g = editor->geometry();
    if (g.right() >= right) g.setRight(right - 1);
    editor->setGeometry(g);
  }
};

// The drop button, a child of the viewport over the current cell's right
// edge. The view never sees its clicks, so the block chosen stays.
class TDropButton : public QToolButton {
 public:
  TDropButton(QTableWidget& grid, std::function<void()> open)
      : QToolButton(grid.viewport()), grid_(grid) {
    setObjectName(QStringLiteral("dropButton"));
    setFocusPolicy(Qt::NoFocus);
    setArrowType(Qt::DownArrow);
    connect(this, &QToolButton::clicked, this, std::move(open));
    const auto place = [this] { Place(); };
    connect(grid.selectionModel(), &QItemSelectionModel::currentChanged, this, place);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, place);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, place);
    connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, place);
    grid.viewport()->installEventFilter(this);
    Place();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && watched == grid_.viewport()) Place();
    return false;
  }

  void paintEvent(QPaintEvent* e) override {
    QToolButton::paintEvent(e);
    // Where a test that clicks it finds it on the screen, in the screen's
    // own pixels: scaled, Qt's are larger; a screen keeps its corner.
    const QPoint origin = screen()->geometry().topLeft();
    const QPoint mid = origin + (mapToGlobal(rect().center()) - origin) * devicePixelRatio();
    const QString mark =
        QString::number(row_) + u' ' + QString::number(mid.x()) + u' ' + QString::number(mid.y());
    if (mark == marked_) return;
    marked_ = mark;
    TestMark("drop", mark.toStdU16String());
  }

 private:
  void Place() {
    const QModelIndex cur = grid_.currentIndex();
    const QRect cell = grid_.visualRect(cur);
    if (!cur.isValid() || !ShowsDropButton(cur.column(), cur.row() + 1, cur.row() + 1) ||
        !cell.intersects(grid_.viewport()->rect())) {
      hide();
      return;
    }
    const QRect box = ToQRect(DropButtonBox(ToBox(cell), layout::kLayoutDpi));
    // The row it stands in, as it may paint before it has followed a move.
    row_ = cur.row() + 1;
    if (box != geometry()) setGeometry(box);
    show();
    raise();
  }

  QTableWidget& grid_;
  int row_ = 0;
  QString marked_;  // what the last paint marked
};

// A cell's tooltip beside the cell, at its top, so that it hides no other
// row's value (Qt puts it under the mouse, over the next row); on the left
// where the screen ends on the right.
class TCellTips : public QObject {
 public:
  explicit TCellTips(QTableWidget* grid) : QObject(grid), grid_(grid) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The type first: the filter also sees events while the grid is being
    // destroyed, when it is no longer a scroll area to ask for its viewport.
    if (e->type() != QEvent::ToolTip || watched != grid_->viewport()) return false;
    const QModelIndex index = grid_->indexAt(static_cast<QHelpEvent*>(e)->pos());
    const QString tip = index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty()) {
      QToolTip::hideText();
      return true;
    }
    const QRect cell = grid_->visualRect(index);
    QToolTip::showText(grid_->viewport()->mapToGlobal(cell.topRight()), tip, grid_->viewport(),
                       cell);
    if (QWidget* label = ShownTip()) {
      const QRect onScreen(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
      const QRect area = grid_->screen()->availableGeometry();
      int x = onScreen.right() + 1;
      if (x + label->width() > area.right() + 1) x = onScreen.left() - label->width();
      label->move(x, std::min(onScreen.top(), area.bottom() + 1 - label->height()));
    }
    return true;
  }

 private:
  static QWidget* ShownTip() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QTipLabel") && w->isVisible()) return w;
    }
    return nullptr;
  }

  QTableWidget* grid_;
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
  grid->viewport()->installEventFilter(new TCellTips(grid));
  // A shown tip belongs to a row that scrolling moves away.
  QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, grid,
                   [] { QToolTip::hideText(); });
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
  const bool marked = !note.empty();
  if (cell->data(Qt::BackgroundRole).isValid() == marked) return;
  // A mark is no edit of the cell's text.
  const QSignalBlocker quiet(&grid);
  cell->setData(Qt::BackgroundRole,
                marked ? QVariant(QBrush(ToQColor(layout::kNoteBack))) : QVariant());
}

QToolButton* AddDropButton(QTableWidget& grid, std::function<void()> open) {
  return new TDropButton(grid, std::move(open));
}
