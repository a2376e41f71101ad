// The width table's Qt grid: the logic's cells, marks and selection shown in
// it, and its clicks, keys and editor passed on. What the table holds is the
// logic's (app_logic/FormShowTest.cpp, WidthRulesTest.cpp).
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "AppFixture.h"
#include "app/qt/QtConvert.h"
#include "transfer/SxfColour.h"

using namespace Qt::StringLiterals;

namespace {

// Two lines in SXF line colour 1, one in 256, and one each in the colour
// numbers just outside the range.
const QByteArray kMixedInput =
    "lg0\r\nly0\r\nlt1\r\nlw10\r\n"
    "lc101\r\n0 0 1 0\r\n0 0 2 0\r\n"
    "lc356\r\n0 0 3 0\r\n"
    "lc100\r\n0 0 4 0\r\n"
    "lc357\r\n0 0 5 0\r\n";

QString CellText(TQtForm& f, int col, int row) {
  return QString::fromStdU16String(f.Cell(col, row));
}

}  // namespace

class WidthTableTest : public QObject {
  Q_OBJECT

 private slots:
  void showPutsTheLogicsCellsIntoTheGrid() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kMixedInput);
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 45000}, {2, 0}, {256, 30000}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QCOMPARE(CellText(*f, 0, 0), u"SXF線色"_s);
    QCOMPARE(CellText(*f, 1, 0), u"要素数"_s);
    QCOMPARE(CellText(*f, 2, 0), u"線幅"_s);
    // The first and the last row, each cell as the grid's item shows it.
    const struct {
      int row;
      QString name, count, width;
    } rows[] = {
        {1, u"SXF 1:black"_s, u"2"_s, u"45000"_s},  // shown as read
        {256, u"SXF USER定義線色 256"_s, u"1"_s, u"30000"_s},
    };
    for (const auto& r : rows) {
      QCOMPARE(CellData(*f, r.row, 0).toString(), r.name);
      QCOMPARE(CellData(*f, r.row, 1).toString(), r.count);
      QCOMPARE(CellData(*f, r.row, 2).toString(), r.width);
    }
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 1}));
  }

  void rowsInUseStandOutAndTheStandardRowsShowTheirColour() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kMixedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (int row = 1; row <= 256; ++row) {
      const bool used = row == 1 || row == 256;
      for (int col = 0; col < 3; ++col) {
        QCOMPARE(qvariant_cast<QFont>(CellData(*f, row, col, Qt::FontRole)).bold(), used);
      }
    }
    // The swatch in the colour the logic gives the row.
    for (int row = 1; row <= kStandardRows; ++row) {
      const QIcon icon = qvariant_cast<QIcon>(CellData(*f, row, 0, Qt::DecorationRole));
      QVERIFY2(!icon.isNull(), qPrintable(QString::number(row)));
      const QImage img = icon.pixmap(12, 12).toImage();
      QCOMPARE(img.pixelColor(6, 6), ToQColor(TJGdata::GetColorDisp(SxfColourNumber(row))));
    }
    for (int row : {17, 100, 256}) {
      QVERIFY(qvariant_cast<QIcon>(CellData(*f, row, 0, Qt::DecorationRole)).isNull());
    }
  }

  void onlyTheWidthColumnCanBeEditedOrSelected() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* g = f->StringGrid1;
    for (int col : {0, 1}) {
      QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
      g->edit(g->model()->index(0, col));
      QVERIFY(!f->EditorOpen());
      // A click on the cell moves neither the current cell nor the selection.
      const QRect cell = g->visualRect(g->model()->index(3, col));
      QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
      QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 1}));
      QCOMPARE(g->currentIndex().column(), 2);
    }
    // A block dragged from a name cell keeps only the width cells.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 2)).center());
    QTest::mouseMove(g->viewport(), g->visualRect(g->model()->index(3, 0)).center());
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {},
                        g->visualRect(g->model()->index(3, 0)).center());
    for (const QModelIndex& index : g->selectionModel()->selectedIndexes()) {
      QCOMPARE(index.column(), 2);
    }
    QCOMPARE(f->Selection().Bottom, 4);
    g->edit(g->model()->index(3, 2));  // the current cell, the block's end
    QVERIFY(f->EditorOpen());
  }

  // The logic opens the editor, and says with what selected: a double
  // click puts the caret after the cell's text.
  void aDoubleClickEditsWithTheCaretAfterTheText() {
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{3, 35}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* g = f->StringGrid1;
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {},
                       g->visualRect(g->model()->index(2, 2)).center());
    QVERIFY(f->EditorOpen());
    TypeKeys(u"0"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 3), u"350"_s);
  }

  // Tab leaves an edit as the focus leaving it does: the text typed stays,
  // and the focus goes to the next control.
  void tabEndsAnEditKeepingItsText() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    TypeKeys(u"12"_s);
    QVERIFY(f->EditorOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 1), u"12"_s);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Button5));
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 1}));
  }

  void okTakesTheTextOfAnOpenEditor() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    ClickRow(*f, 3);
    TypeKeys(u"123"_s);
    QVERIFY(f->EditorOpen());
    f->Button1->click();
    QCOMPARE(f->Form().JWWwid[3], 123);
  }

  void changeToWithoutASelectionChangesRowOne() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Edit1->setText(u"7"_s);
    f->Button6->click();
    QCOMPARE(CellText(*f, 2, 1), u"7"_s);
    QCOMPARE(CellText(*f, 2, 2), u"-1"_s);
  }

  void selectAllCoversEveryRowAndChangeToFillsThem() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Button5->click();
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 256}));
    QCOMPARE(f->StringGrid1->currentIndex().row(), 255);
    QCOMPARE(f->StringGrid1->currentIndex().column(), 2);
    f->Edit1->setText(u"35"_s);
    f->Button6->click();
    QCOMPARE(CellData(*f, 1, 2).toString(), u"35"_s);
    QCOMPARE(CellData(*f, 256, 2).toString(), u"35"_s);
    f->Button1->click();
    QCOMPARE(f->Form().JWWwid[256], 35);
  }

  void returnInAnOpenEditorEndsTheEditAndOnlyThenPressesOk() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    TypeKeys(u"25"_s);
    QVERIFY(f->EditorOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!f->EditorOpen());
    QVERIFY(f->isVisible());
    QCOMPARE(CellText(*f, 2, 1), u"25"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QVERIFY(f->Form().OKflag);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
  }

  void escapeInAnOpenEditorDropsTheEditAndThenCloses() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    TypeKeys(u"25"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f->EditorOpen());
    QVERIFY(f->isVisible());
    QCOMPARE(CellText(*f, 2, 1), u"-1"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f->isVisible());
    QVERIFY(!f->Form().OKflag);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedInput);
  }

  // The wiring of F2 and Delete; what Delete does is the logic's.
  void f2EditsTheCurrentCell() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 2}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTest::keyClick(f->StringGrid1, Qt::Key_F2);
    QVERIFY(f->EditorOpen());
    // The text is selected: typing replaces it, End goes on after it.
    TypeKeys(u"3"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 1), u"2"_s);
    QTest::keyClick(f->StringGrid1, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    TypeKeys(u"5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 1), u"25"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
  }

  // After Ctrl+Down found the first colour in use, Shift+Down grows the
  // block from there, and Delete changes only the rows shown selected.
  void shiftArrowsGrowTheBlockFromTheRowTheUserSees() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, "lc116\r\n0 0 1 1\r\nlc120\r\n0 0 2 2\r\n");
    QMap<int, int> widths;
    for (int row = 1; row <= 20; ++row) widths[row] = 5;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, widths));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* g = f->StringGrid1;
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Down);
    QTest::keyClick(g, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 16, 2, 17}));
    QCOMPARE(g->currentIndex().row(), 16);
    QTest::keyClick(g, Qt::Key_Delete);
    for (int row = 1; row <= 20; ++row) {
      QCOMPARE(CellText(*f, 2, row), row == 16 || row == 17 ? u"-1"_s : u"5"_s);
    }
    // Select all, then Shift+Up: the block's other end is row 1.
    f->Button5->click();
    g->setFocus();
    QTest::keyClick(g, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 255}));
    // End, Home and Page Down move the current row, the view with it.
    QTest::keyClick(g, Qt::Key_End);
    QCOMPARE(f->Selection(), (TGridRect{2, 256, 2, 256}));
    QCOMPARE(g->verticalScrollBar()->value(), g->verticalScrollBar()->maximum());
    QTest::keyClick(g, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 256}));
    QCOMPARE(g->verticalScrollBar()->value(), 0);
    QTest::keyClick(g, Qt::Key_PageDown);
    const int page = f->Form().GridNow().Page();
    QVERIFY(page > 1);
    QCOMPARE(f->Selection(), (TGridRect{2, 1 + page, 2, 1 + page}));
    QCOMPARE(g->verticalScrollBar()->value(), page);
    // Ctrl+A selects every row, as select all does.
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 256}));
  }

  void shiftClickGrowsTheBlockFromTheRowClicked() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    ClickRow(*f, 5);
    ClickRow(*f, 2, Qt::ShiftModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 2, 2, 5}));
    QCOMPARE(f->StringGrid1->currentIndex().row(), 1);
    QTest::keyClick(f->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f->Selection(), (TGridRect{2, 3, 2, 5}));
  }

  // The value applied by Return stays selected: the next digits replace it.
  void returnInTheChangeToBoxLeavesItsTextSelected() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Edit1->setFocus();
    for (const QString& typed : {u"10"_s, u"1"_s, u"12"_s}) {
      TypeKeys(typed);
      QTest::keyClick(f->Edit1, Qt::Key_Return);
      QCOMPARE(f->Edit1->text(), typed);
      QCOMPARE(f->Edit1->selectedText(), typed);
      QCOMPARE(CellText(*f, 2, 1), typed);
    }
    QVERIFY(f->isVisible());
  }

  void deleteAndBackspaceSetTheSelectionToNoChange() {
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 5}, {2, 6}, {3, 7}, {4, 8}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Form().SelectBlock({2, 1, 2, 2});
    QTest::keyClick(f->StringGrid1, Qt::Key_Delete);
    QCOMPARE(CellText(*f, 2, 1), u"-1"_s);
    QCOMPARE(CellText(*f, 2, 2), u"-1"_s);
    QCOMPARE(CellText(*f, 2, 3), u"7"_s);
    ClickRow(*f, 3);
    QTest::keyClick(f->StringGrid1, Qt::Key_Backspace);
    QCOMPARE(CellText(*f, 2, 3), u"-1"_s);
    // In an open editor they edit its text.
    ClickRow(*f, 4);
    QTest::keyClick(f->StringGrid1, Qt::Key_F2);
    QVERIFY(f->EditorOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 4), u""_s);
  }
};

QTEST_MAIN(WidthTableTest)
#include "WidthTableTest.moc"
