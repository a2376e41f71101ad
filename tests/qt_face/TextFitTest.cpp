// Every caption, note, heading and row name whole in its control, measured
// with QFontMetrics in the font the control draws it in. Run at the scale
// factors of 96, 144 and 192 DPI (QT_SCALE_FACTOR, see CMakeLists.txt).
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

#include "AppFixture.h"
#include "app/logic/FormLayout.h"
#include "app/logic/StatusText.h"
#include "app/logic/WidthTable.h"
#include "app/qt/QtConvert.h"

using namespace Qt::StringLiterals;

namespace {

// The width a cell leaves its text: the column less its grid line, the
// margins the style keeps beside the text where it elides, and the swatch
// with its margins.
int TextRoom(const QTableView& grid, int col, bool swatch) {
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  return grid.columnWidth(col) - (grid.showGrid() ? 1 : 0) - 2 * margin -
         (swatch ? grid.iconSize().width() + 2 * margin : 0);
}

// The same for a heading: its section less the header's margins.
int HeadingRoom(const QTableView& grid, int col) {
  const QHeaderView* head = grid.horizontalHeader();
  return head->sectionSize(col) -
         2 * head->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, head);
}

}  // namespace

class TextFitTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsAndNotesFitTheirControls() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (QLabel* l : {f->Label1, f->Label2, f->Label3}) {
      const int need = QFontMetrics(l->font()).horizontalAdvance(l->text());
      QVERIFY2(need <= l->contentsRect().width(),
               qPrintable(l->text() + u": "_s + QString::number(need) + u" > "_s +
                          QString::number(l->contentsRect().width())));
      // Grown, never past the table's right edge.
      QVERIFY(l->geometry().right() < layout::kStringGrid1.Left + layout::kStringGrid1.Width);
    }
    for (QPushButton* b : {f->Button1, f->Button2, f->Button5, f->Button6}) {
      QStyleOptionButton opt;
      opt.initFrom(b);
      const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
      const QSize text = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text());
      QVERIFY2(text.width() <= contents.width(), qPrintable(b->text()));
      // At the window's font: there was room enough.
      QCOMPARE(b->font().pixelSize(), layout::kFontPixels);
    }
  }

  void everyHeadingAndRowNameFitsItsColumn_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("width lines") << kTracedInput;
    // No width line: the width column's longer heading.
    QTest::newRow("no width lines") << QByteArray("lc101\r\n0 0 100 0\r\n");
  }
  void everyHeadingAndRowNameFitsItsColumn() {
    QFETCH(QByteArray, input);
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, input);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* g = f->StringGrid1;
    const QAbstractItemModel& m = *g->model();
    for (int col = 0; col < m.columnCount(); ++col) {
      const QString heading = m.headerData(col, Qt::Horizontal).toString();
      const int need = QFontMetrics(g->horizontalHeader()->font()).horizontalAdvance(heading);
      QVERIFY2(need <= HeadingRoom(*g, col),
               qPrintable(heading + u": "_s + QString::number(need) + u" > "_s +
                          QString::number(HeadingRoom(*g, col))));
    }
    // Every cell in its own font, and the widest samples in bold (a row in
    // use), so that no file can bring a row that does not fit.
    QFont bold = g->font();
    bold.setBold(true);
    for (int row = 0; row < m.rowCount(); ++row) {
      for (int col = 0; col < m.columnCount(); ++col) {
        const QModelIndex index = g->model()->index(row, col);
        QFont font = g->font();
        const QVariant role = index.data(Qt::FontRole);
        if (role.isValid()) font = qvariant_cast<QFont>(role).resolve(font);
        const QString text = index.data().toString();
        const bool swatch = !qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).isNull();
        const int need = QFontMetrics(font).horizontalAdvance(text);
        QVERIFY2(need <= TextRoom(*g, col, swatch), qPrintable(text));
      }
    }
    for (const TCellSample& sample : WidestCellTexts()) {
      if (sample.Heading) continue;
      const QString text = ToQString(sample.Text);
      const int need = QFontMetrics(sample.Bold ? bold : g->font()).horizontalAdvance(text);
      const int room = TextRoom(*g, sample.Col, sample.Swatch);
      QVERIFY2(need <= room, qPrintable(text + u": "_s + QString::number(need) + u" > "_s +
                                        QString::number(room)));
    }
    // All three columns beside the scroll bar.
    QVERIFY(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) <= g->viewport()->width());
  }

  // The longest form of every status message, whole in the status line: a
  // shorter wording, a shortened name or list, never a figure of its words
  // lost; the tooltip says it all.
  void everyStatusLineFitsAndKeepsItsFigures() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (const TStatusLine& line : LongestStatusLines()) {
      f->SetStatusLine(line);
      const QString full = ToQString(line.Full());
      const QString shown = f->LabelM->text();
      const int need = QFontMetrics(f->LabelM->font()).horizontalAdvance(shown);
      QVERIFY2(need <= f->LabelM->contentsRect().width(),
               qPrintable(shown + u": "_s + QString::number(need)));
      QCOMPARE(f->LabelM->toolTip(), full);
      // Shrunk by no more than a pixel or two: shortened first.
      QVERIFY2(f->LabelM->font().pixelSize() >= layout::kFontPixels - 2, qPrintable(shown));
      for (const QString& figure : FixedFigures(line.Forms.front())) {
        QVERIFY2(shown.contains(figure), qPrintable(shown + u" without "_s + figure));
      }
    }
  }

 private:
  // The numbers of a wording outside the part that may be shortened.
  static QStringList FixedFigures(const TStatusForm& form) {
    QString fixed = ToQString(form.Text);
    if (form.Cut != TStatusForm::TCut::None) {
      fixed = fixed.left(static_cast<qsizetype>(form.CutFrom)) + u' ' +
              fixed.mid(static_cast<qsizetype>(form.CutTo));
    }
    return fixed.split(QRegularExpression(u"[^0-9]+"_s), Qt::SkipEmptyParts);
  }
};

QTEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
