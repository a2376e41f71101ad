#include "app/qt/WidthGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <utility>

#include "app/logic/DropButton.h"
#include "app/logic/FormLayout.h"
#include "app/logic/TestMarks.h"
#include "app/qt/QtConvert.h"
#include "app/qt/TypedDigits.h"
#include "app/qt/WidthModel.h"
#include "transfer/SxfWidth.h"

namespace {

TCellBox ToBox(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

QRect ToQRect(const TCellBox& b) { return {b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top}; }

// The cell editor converts full-width digits and minus signs as typed. The
// logic keeps what it holds: the view's own commit writes nothing, and the
// end of an editor the view closes by itself (the focus left it) is told.
class TWidthDelegate : public QStyledItemDelegate {
 public:
  TWidthDelegate(std::function<void(QLineEdit*)> made, std::function<void(bool)> closed,
                 QObject* parent)
      : QStyledItemDelegate(parent), made_(std::move(made)), closed_(std::move(closed)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      ConvertWhileTyping(line);
      if (made_) made_(line);
    }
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
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
    commit_ = true;
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    const bool keep = std::exchange(commit_, false);
    QStyledItemDelegate::destroyEditor(editor, index);
    if (closed_) closed_(keep);
  }

 private:
  std::function<void(QLineEdit*)> made_;
  std::function<void(bool)> closed_;
  mutable bool commit_ = false;  // the view asked for the text before it closes the editor
};

// The drop button, a child of the viewport over the current cell's right
// edge. The view never sees its clicks, so the block chosen stays.
class TDropButton : public QToolButton {
 public:
  TDropButton(QTableView& grid, std::function<void()> open)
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

  QTableView& grid_;
  int row_ = 0;
  QString marked_;  // what the last paint marked
};

// A cell's tooltip beside the cell, at its top, so that it hides no other
// row's value (Qt puts it under the mouse, over the next row); on the left
// where the screen ends on the right. A tip up for a cell whose tip
// changes would say what the cell no longer holds: it goes.
class TCellTips : public QObject {
 public:
  explicit TCellTips(QTableView* grid) : QObject(grid), grid_(grid) {
    connect(grid->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
              if (!shown_.isValid() || !QToolTip::isVisible()) return;
              const QItemSelectionRange changed(topLeft, bottomRight);
              if (changed.contains(shown_) && shown_.data(Qt::ToolTipRole).toString() != tip_) {
                QToolTip::hideText();
              }
            });
  }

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
    shown_ = index;
    tip_ = tip;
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

  QTableView* grid_;
  QPersistentModelIndex shown_;  // the cell of the last tip shown, and its text
  QString tip_;
};

}  // namespace

QTableView* CreateWidthGrid(QWidget* parent, const TTableModel& table, TGridHooks hooks) {
  using namespace layout;
  auto* grid = new QTableView(parent);
  // The columns that are not edited keep the normal text colour and a
  // fixed-cell background.
  QPalette pal = grid->palette();
  pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::Text));
  grid->setPalette(pal);
  grid->setModel(new TWidthModel(table, pal.color(QPalette::Active, QPalette::Button),
                                 std::move(hooks.edited), grid));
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
  // The logic opens the editor (F2, a character typed, a double click).
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);
  grid->setIconSize(QSize(kSwatchSize, kSwatchSize));
  grid->setItemDelegateForColumn(
      kWidthCol,
      new TWidthDelegate(std::move(hooks.editorMade), std::move(hooks.editorClosed), grid));
  grid->setCurrentIndex(grid->model()->index(0, kWidthCol));
  grid->viewport()->installEventFilter(new TCellTips(grid));
  // A shown tip belongs to a row that scrolling moves away.
  QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, grid,
                   [] { QToolTip::hideText(); });
  return grid;
}

TWidthModel& GridModel(const QTableView& grid) { return *static_cast<TWidthModel*>(grid.model()); }

QToolButton* AddDropButton(QTableView& grid, std::function<void()> open) {
  return new TDropButton(grid, std::move(open));
}
