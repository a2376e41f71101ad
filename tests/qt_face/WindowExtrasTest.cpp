// How the Qt face carries what the window says and does beyond the bare
// dialog: typing converted as it is typed, the logic's marks and tips on the
// cells, the status label, the keys (Return in the change-to box, Y and N on
// a button, Ctrl+Down), select all at the top, the message box of a failed
// save, a position off screen, and every text of the table whole in its cell.
// What each says and does is the logic's (app_logic/TellsWhatOkDoesTest.cpp).
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>

#include "AppFixture.h"
#include "app/logic/CellText.h"
#include "app/logic/StatusText.h"
#include "app/qt/QtConvert.h"

using namespace Qt::StringLiterals;

namespace {

// Row 1: two lines of width 10; row 256: one line of width 10; a block
// insertion.
const QByteArray kInput =
    "lg0\r\nly1\r\nlw10\r\nlc101\r\n0 0 1 0\r\n0 0 2 0\r\nlc356\r\n0 0 3 0\r\nBL 1 1 door\r\n";

QString CellText(TQtForm& f, int col, int row) {
  return QString::fromStdU16String(f.Cell(col, row));
}

// Types text into whatever has the focus, one key a character, as an input
// method hands over full-width ones: a key without a key code.
void TypeText(const QString& text) {
  for (const QChar c : text) {
    QWidget* w = QApplication::focusWidget();
    if (c.unicode() < 0x80) {
      QTest::keyClick(w, c.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Types into the width cell of `row` and ends the edit with Return.
void TypeIntoCell(TQtForm& f, int row, const QString& text) {
  ClickRow(f, row);
  f.StringGrid1->setFocus();
  TypeText(text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The pixels a cell gives its text: the column less the item margins, and
// less the swatch where there is one.
int TextRoom(const QTableView& grid, int row, int col) {
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  int room = grid.columnWidth(col) - 2 * margin;
  const QVariant swatch = grid.model()->index(row, col).data(Qt::DecorationRole);
  if (!qvariant_cast<QIcon>(swatch).isNull()) room -= grid.iconSize().width() + 2 * margin;
  return room;
}

}  // namespace

class WindowExtrasTest : public QObject {
  Q_OBJECT

 private slots:
  void fullWidthDigitsBecomeAsciiAsTyped() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    TypeIntoCell(*f, 3, u"２５"_s);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(CellText(*f, 2, 3), u"25"_s);
    QCOMPARE(CellData(*f, 3, 2, Qt::ToolTipRole).toString(), ToQString(WidthTip(25)));
    f->Edit1->setFocus();
    TypeText(u"－３"_s);
    QCOMPARE(f->Edit1->text(), u"-3"_s);
  }

  // What the end-to-end run cannot type for sure: xdotool lends each
  // full-width character a key code of its own, and under load the window
  // may see the key after the code was given back.
  void fullWidthDigitsTypedReachTheFileAfterOk() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    TypeIntoCell(*f, 1, u"２５"_s);
    QTRY_VERIFY(!f->EditorOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!f->isVisible());
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
    QCOMPARE(s.DatLines().value(2), QByteArray("25"));
  }

  void cellsOkWillNotTakeAsShownAreMarked() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    const auto background = [&f] {
      return qvariant_cast<QBrush>(CellData(*f, 4, 2, Qt::BackgroundRole));
    };
    const auto tip = [&f] { return CellData(*f, 4, 2, Qt::ToolTipRole).toString(); };
    const QBrush plain = background();
    TypeIntoCell(*f, 4, u"abc"_s);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(tip(), ToQString(ReadWidthCell(u"abc").Note));
    QVERIFY(background() != plain);
    TypeIntoCell(*f, 4, u"12"_s);
    QTRY_VERIFY(!f->EditorOpen());
    QCOMPARE(tip(), ToQString(WidthTip(12)));
    QCOMPARE(background(), plain);
  }

  void aCellsTipShowsBesideItAndGoesWhenTheTableScrolls() {
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{4, 99999}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView& grid = *f->StringGrid1;
    QWidget* view = grid.viewport();
    const QRect cell = grid.visualRect(grid.model()->index(3, 2));
    QHelpEvent hover(QEvent::ToolTip, cell.center(), view->mapToGlobal(cell.center()));
    QApplication::sendEvent(view, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"-1～30000 の範囲外です。OK で -1（変更無）になります"_s);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
    }
    QVERIFY(tip);
    // Beside the cell: level with it and clear of the rows below.
    const QRect next(view->mapToGlobal(grid.visualRect(grid.model()->index(4, 0)).topLeft()),
                     QSize(grid.visualRect(grid.model()->index(4, 2)).right() + 1, cell.height()));
    QVERIFY2(!tip->frameGeometry().intersects(next), "the tip covers the next row");
    QCOMPARE(tip->pos().y(), view->mapToGlobal(cell.topLeft()).y());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 3);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  // The tip of a cell that changes by any means goes: a tip up would say
  // what the cell no longer holds.
  void aShownTipGoesWhenItsCellChanges_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Delete") << 0;
    QTest::newRow("change to") << 1;
    QTest::newRow("a list pick") << 2;
    QTest::newRow("an opened table") << 3;
  }
  void aShownTipGoesWhenItsCellChanges() {
    QFETCH(int, way);
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 99999}}));
    s.Write(u"t.tbl"_s, DatBytes(50, 50, {{1, 35}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView& grid = *f->StringGrid1;
    QWidget* view = grid.viewport();
    const QRect cell = grid.visualRect(grid.model()->index(0, 2));
    QHelpEvent hover(QEvent::ToolTip, cell.center(), view->mapToGlobal(cell.center()));
    QApplication::sendEvent(view, &hover);
    QTRY_VERIFY(QToolTip::isVisible());
    switch (way) {
      case 0:
        QTest::keyClick(&grid, Qt::Key_Delete);
        break;
      case 1:
        f->Edit1->setText(u"25"_s);
        f->Button6->click();
        break;
      case 2:
        f->Form().PickWidth(TListAt::Cell, 50);
        break;
      default:
        f->Form().OpenTable(s.Path(u"t.tbl"_s).toStdU16String());
        break;
    }
    QTRY_VERIFY(!QToolTip::isVisible());
    QVERIFY(CellData(*f, 1, 2, Qt::ToolTipRole).toString() !=
            u"-1～30000 の範囲外です。OK で -1（変更無）になります"_s);
  }

  void statusLineFollowsTheEditsAndFits() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QCOMPARE(f->LabelM->text(), u"線幅変更なし・ブロック 1 個は戻りません"_s);
    TypeIntoCell(*f, 1, u"25"_s);
    QTRY_COMPARE(f->LabelM->text(), u"線幅変更 2 要素・ブロック 1 個は戻りません"_s);
    // Not cut: the whole text within the label.
    QVERIFY(f->LabelM->fontMetrics().horizontalAdvance(f->LabelM->text()) <= f->LabelM->width());
    // The status line's own tooltip says it whole, not the window's help.
    QCOMPARE(f->LabelM->toolTip(), f->LabelM->text());
  }

  void returnInTheChangeToBoxAppliesItAndStaysOpen() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Button5->click();
    f->Edit1->setFocus();
    QTest::keyClicks(f->Edit1, u"40"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Return);
    QVERIFY(f->isVisible());
    QCOMPARE(CellText(*f, 2, 1), u"40"_s);
    QCOMPARE(CellText(*f, 2, 256), u"40"_s);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kInput);
  }

  void yAndNOnAFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
  }

  void yAndNOnAFocusedButton() {
    QFETCH(int, key);
    QFETCH(bool, ok);
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Button5->setFocus();
    QTest::keyClick(f->Button5, static_cast<Qt::Key>(key));
    QVERIFY(!f->isVisible());
    QCOMPARE(f->Form().OKflag, ok);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s) != kInput, ok);
  }

  void ctrlDownFindsTheNextColourInUseAndSelectAllStaysAtTheTop() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTest::keyClick(f->StringGrid1, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(f->StringGrid1->currentIndex().row(), 255);
    QVERIFY(f->StringGrid1->verticalScrollBar()->value() > 0);
    QTest::keyClick(f->StringGrid1, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(f->StringGrid1->currentIndex().row(), 0);
    f->Button5->click();
    QCOMPARE(f->Selection(), (TGridRect{2, 1, 2, 256}));
    QCOMPARE(f->StringGrid1->verticalScrollBar()->value(), 0);
  }

  void nameTooltipIsTheLogicsTip() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (int row = 1; row <= 256; ++row) {
      QCOMPARE(CellData(*f, row, 0, Qt::ToolTipRole).toString(), ToQString(RowTip(row)));
    }
  }

  void everyTextOfTheTableFitsItsCell() {
    Scratch s;
    // The widest texts: every row bold (in use), a seven-digit count, 30000.
    QByteArray input = "lw10\r\n";
    for (int n = 1; n <= 256; ++n) input += "lc" + QByteArray::number(100 + n) + "\r\n0 0 1 1\r\n";
    s.Write(u"JWC_TEMP.TXT"_s, input);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView& grid = *f->StringGrid1;
    for (int row = 1; row <= 256; ++row) EditCell(*f, row, u"30000"_s);
    // Row 1's count as a count of a million entities shows.
    const auto shown = [&grid](int row, int col) {
      return row == 0 && col == 1 ? u"1000000"_s : grid.model()->index(row, col).data().toString();
    };
    int total = 0;
    for (int col = 0; col < 3; ++col) total += grid.columnWidth(col);
    QVERIFY2(total <= grid.viewport()->width(), "the columns need a horizontal scroll bar");
    // The largest shortfall per column, so that one run shows what to widen.
    QString cut;
    for (int col = 0; col < 3; ++col) {
      int worstRow = -1;
      int worst = 0;
      for (int row = 0; row < 256; ++row) {
        const QModelIndex item = grid.model()->index(row, col);
        QVERIFY(item.data(Qt::FontRole).isValid());  // the row is marked bold
        QFont font = grid.font();
        font.setBold(true);
        const int over =
            QFontMetrics(font).horizontalAdvance(shown(row, col)) - TextRoom(grid, row, col);
        if (over > worst) worst = over, worstRow = row;
      }
      if (worstRow >= 0) {
        cut += u" column %1 row %2 \"%3\" is %4 pixels too wide;"_s.arg(col)
                   .arg(worstRow + 1)
                   .arg(shown(worstRow, col))
                   .arg(worst);
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut + u" viewport %1"_s.arg(grid.viewport()->width())));
  }

  void failedSaveShowsTheFileAndTheReason() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    // The folder goes away while the window is open.
    QVERIFY(QDir(s.Path(u""_s)).removeRecursively());
    f->Button1->click();
    QVERIFY(!f->isVisible());
    QVERIFY(!ShownBoxes().isEmpty());
    const QString shown = ShownBoxes().front();
    QVERIFY2(shown.contains(s.Path(u"JWC_TEMP.TXT"_s)), qPrintable(shown));
  }

  void positionOffEveryScreenIsBroughtBack() {
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(20000, -5000));
    const auto f = ShowForm(s);
    QVERIFY(f);
    const QRect area = f->screen()->availableGeometry();
    QVERIFY2(area.contains(QRect(f->pos(), f->size())),
             qPrintable(u"%1,%2"_s.arg(f->x()).arg(f->y())));
  }
};

QTEST_MAIN(WindowExtrasTest)
#include "WindowExtrasTest.moc"
