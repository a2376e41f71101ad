#include "app/qt/FitText.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "app/logic/DropButton.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/TableModel.h"
#include "app/logic/TextFit.h"
#include "app/qt/QtConvert.h"

namespace {

QFont Sized(const QFont& f, int px) {
  QFont sized = f;
  sized.setPixelSize(px);
  return sized;
}

// What a label or a button needs for its text in font: a button its
// caption, the access key's "&" left out, within the style's margins and
// frame (not the style's least width of a button, which is no text's need).
int Need(const QWidget& w, const QFont& font) {
  const QFontMetrics fm(font);
  if (const auto* b = qobject_cast<const QPushButton*>(&w)) {
    const QStyle* style = b->style();
    return fm.size(Qt::TextShowMnemonic, b->text()).width() +
           style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
  }
  const auto* l = qobject_cast<const QLabel*>(&w);
  if (l == nullptr) return 0;
  return fm.horizontalAdvance(l->text()) + w.width() - w.contentsRect().width();
}

}  // namespace

void FitTexts(const std::vector<QWidget*>& controls, int roomRight) {
  QWidget& first = *controls.front();
  const QFont base = first.font();
  const auto needAt = [&controls, &base](int px) {
    int need = 0;
    for (const QWidget* c : controls) need = std::max(need, Need(*c, Sized(base, px)));
    return need;
  };
  const textfit::TControlFit fit =
      textfit::FitControl(first.width(), roomRight - first.x(), base.pixelSize(), needAt);
  for (QWidget* c : controls) {
    if (fit.FontPixels != base.pixelSize()) c->setFont(Sized(base, fit.FontPixels));
    c->resize(std::max(c->width(), fit.Width), c->height());
  }
}

void FitColumns(QTableView& grid, int fontPixels) {
  QStyle* style = grid.style();
  QHeaderView* head = grid.horizontalHeader();
  // The viewport's width beside the scroll bar, known before the grid shows.
  const int available = grid.width() - 2 * grid.frameWidth() -
                        style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
  static const std::vector<TCellSample> samples = WidestCellTexts();
  // The margins the style keeps beside a cell's text and its swatch, and
  // beside a heading, where it elides.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  const int swatch = grid.iconSize().width() + 2 * margin;
  const int headingMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
  const int gridLine = grid.showGrid() ? 1 : 0;
  const auto needs = [&](int px) {
    const QFont font = Sized(grid.font(), px);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font), strong(bold);
    std::vector<int> n(layout::kGridCols, 0);
    for (const TCellSample& s : samples) {
      const QString text = ToQString(s.Text);
      const int need = s.Heading ? plain.horizontalAdvance(text) + headingMargins
                                 : (s.Bold ? strong : plain).horizontalAdvance(text) + 2 * margin +
                                       (s.Swatch ? swatch : 0) + gridLine +
                                       DropButtonRoom(s.Col, s.Heading, layout::kLayoutDpi);
      int& col = n[static_cast<std::size_t>(s.Col)];
      col = std::max(col, need);
    }
    return n;
  };
  const textfit::TColumnsFit fit =
      textfit::FitColumns(layout::GridColumns(ColumnWidths(), grid.width(), layout::kLayoutDpi),
                          available, fontPixels, needs);
  if (fit.FontPixels != grid.font().pixelSize()) grid.setFont(Sized(grid.font(), fit.FontPixels));
  for (int col = 0; col < layout::kGridCols; ++col) {
    grid.setColumnWidth(col, fit.Widths[static_cast<std::size_t>(col)]);
  }
}
