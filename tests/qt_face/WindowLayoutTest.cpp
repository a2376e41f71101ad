// The window's controls where the layout puts them, with their captions and
// roles.
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "AppFixture.h"

using namespace Qt::StringLiterals;

// Checks the form at two stages. The first two tests construct it from the scratch program path
// and read its properties without showing it; the grid test goes through ShowForm, because column
// widths can only be held against a viewport that has been laid out. Each test makes its own
// Scratch and form, so none depends on another having run.
class WindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controlsMatchTheLayout() {
    Scratch s;
    TQtForm f(s.Exe());
    struct Row {
      QWidget* control;
      QWidget* parent;
      // Relative to the parent, as geometry() reports it: Button1 at y 4 in Panel2, which starts
      // at y 308, lies at y 312 of the window.
      QRect rect;
      QString caption;
    } rows[] = {
        {f.Panel2, &f, {0, 308, 304, 41}, {}},
        {f.Button1, f.Panel2, {4, 4, 85, 35}, u"ＯＫ (&Y)"_s},
        {f.Button2, f.Panel2, {100, 4, 130, 35}, u"キャンセル (&N)"_s},
        {f.Panel1, &f, {0, 0, 304, 308}, {}},
        {f.Label1, f.Panel1, {8, 8, 213, 16}, u"線幅設定\u3000（1/100mm単位で指定）"_s},
        {f.StringGrid1, f.Panel1, {8, 24, 287, 225}, {}},
        {f.Button5, f.Panel1, {8, 255, 57, 33}, u"全選択"_s},
        {f.Edit1, f.Panel1, {71, 255, 56, 30}, {}},
        {f.Button6, f.Panel1, {134, 255, 75, 33}, u"へ変更"_s},
        {f.Label2, f.Panel1, {215, 255, 79, 16}, u"※ 0：標準幅"_s},
        {f.Label3, f.Panel1, {215, 274, 80, 16}, u"※-1：変更無"_s},
        {f.LabelM, f.Panel1, {1, 291, 302, 16}, u"LabelM"_s},
    };
    for (const Row& r : rows) {
      // Names the control in the failure message, since all rows share the same check lines.
      const QString name = r.control->metaObject()->className() + u" at "_s +
                           QString::number(r.rect.x()) + u","_s + QString::number(r.rect.y());
      QVERIFY2(r.control->parentWidget() == r.parent, qPrintable(name));
      QCOMPARE(r.control->geometry(), r.rect);
      // Stays empty for the panels and the grid, which match none of the casts; their rows expect
      // an empty caption.
      QString caption;
      if (auto* b = qobject_cast<QPushButton*>(r.control)) caption = b->text();
      if (auto* l = qobject_cast<QLabel*>(r.control)) caption = l->text();
      if (auto* e = qobject_cast<QLineEdit*>(r.control)) caption = e->text();
      QCOMPARE(caption, r.caption);
    }
  }

  void windowIsAMoneyGreenDialogThatOnlyGrows() {
    Scratch s;
    TQtForm f(s.Exe());
    QCOMPARE(f.windowTitle(), u"tq58－SXF線色の線幅変更"_s);
    QCOMPARE(f.size(), QSize(304, 349));
    // A minimum equal to the starting size, with a larger maximum, lets the window grow but never
    // shrink below its layout.
    QCOMPARE(f.minimumSize(), QSize(304, 349));
    QVERIFY(f.maximumWidth() > 304 && f.maximumHeight() > 349);
    QVERIFY(!(f.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(f.windowFlags() & Qt::WindowSystemMenuHint);
    QCOMPARE(f.palette().color(QPalette::Window), QColor(192, 220, 192));
    QCOMPARE(f.Panel1->palette().color(QPalette::Window), QColor(192, 220, 192));
    QCOMPARE(f.font().pixelSize(), 13);
    QVERIFY(f.Button1->isDefault());
    QVERIFY(!f.Button2->isDefault());
    // Five characters are enough for 30000, the largest width in range.
    QCOMPARE(f.Edit1->maxLength(), 5);
    QVERIFY(!f.Edit1->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(f.LabelM->alignment() & Qt::AlignHCenter);
  }

  void gridHasTheTableShape() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* g = f->StringGrid1;
    // Three columns and 257 rows, the heading row included.
    QCOMPARE(g->model()->columnCount(), 3);
    // The heading is the view's header, not a model row, so grid row 256 is model row 255.
    QCOMPARE(g->model()->rowCount() + 1, 257);
    // The columns are fitted to their texts (TextFitTest); all three show
    // beside the scroll bar.
    QVERIFY(g->columnWidth(0) + g->columnWidth(1) + g->columnWidth(2) <= g->viewport()->width());
    QCOMPARE(g->horizontalHeader()->height(), 24);
    for (int row : {0, 1, 128, 255}) QCOMPARE(g->rowHeight(row), 24);
    // A selection is one unbroken block, which a single TGridRect can describe.
    QCOMPARE(g->selectionMode(), QAbstractItemView::ContiguousSelection);
  }
};

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayoutTest.moc"
