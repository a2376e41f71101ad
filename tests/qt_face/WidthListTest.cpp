// How the Qt face carries the list of standard widths and the width tables:
// Alt+Down and F4 open a popup list under the cell or the change-to box, so
// does a click on the current width cell's drop button, a pick reaches the
// logic, the window's menu holds the widths, the tables and
// the last tables used, and TQ58_TABLE_FILE answers the file dialogs. What
// each does is the logic's (app_logic/WidthListTest.cpp, NamedTableTest.cpp).
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "AppFixture.h"
#include "app/logic/StatusText.h"
#include "app/qt/QtConvert.h"

using namespace Qt::StringLiterals;

namespace {

// Once the popup is up: its entries, and the one whose text starts with
// `pick` triggered (none: closed with Escape).
struct PopupSeen {
  QStringList entries;
  QString checked;
  QString active;  // highlighted as it opened
  QPoint at;
};

void PickInPopup(PopupSeen& seen, const QString& pick) {
  QTimer::singleShot(0, [&seen, pick] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    seen.at = menu->pos();
    if (menu->activeAction() != nullptr) seen.active = menu->activeAction()->text();
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      seen.entries.append(a->text());
      if (a->isChecked()) seen.checked = a->text();
      if (!pick.isEmpty() && a->text().startsWith(pick)) chosen = a;
    }
    if (chosen != nullptr) {
      menu->setActiveAction(chosen);
      QTest::keyClick(menu, Qt::Key_Return);
    } else {
      QTest::keyClick(menu, Qt::Key_Escape);
    }
  });
}

QToolButton* DropButton(const QTableView& grid) {
  return grid.viewport()->findChild<QToolButton*>(QStringLiteral("dropButton"));
}

// The button is shown at the right edge of the current cell, inside it.
void ExpectButtonInCurrentCell(const QTableView& grid) {
  const QToolButton* button = DropButton(grid);
  QVERIFY(button != nullptr);
  QVERIFY(button->isVisible());
  const QRect cell = grid.visualRect(grid.currentIndex());
  QVERIFY2(cell.contains(button->geometry()), "the button is not inside the current cell");
  QCOMPARE(button->geometry().right(), cell.right());
  QCOMPARE(button->height(), cell.height());
  QVERIFY(button->width() < cell.width() / 2);
}

}  // namespace

class WidthListTest : public QObject {
  Q_OBJECT

 private slots:
  void altDownOnABlockSetsItsRows() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->StringGrid1->setFocus();
    QTest::keyClick(f->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    PopupSeen seen;
    PickInPopup(seen, u"35"_s);
    QTest::keyClick(f->StringGrid1, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(seen.entries.size(), 11);
    QCOMPARE(seen.entries.value(5), u"35　0.35mm"_s);
    QVERIFY(seen.checked.isEmpty());
    const QRect cell = f->StringGrid1->visualRect(f->StringGrid1->currentIndex());
    QCOMPARE(seen.at.y(), f->StringGrid1->viewport()->mapToGlobal(cell.bottomLeft()).y() + 1);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"35"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 2)), u"35"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 3)), u"-1"_s);
    QCOMPARE(CellData(*f, 1, 2, Qt::ToolTipRole).toString(), ToQString(WidthTip(35)));
  }

  void theDropButtonOpensTheListForTheBlockAndKeepsTheFocusAway() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->StringGrid1->setFocus();
    QTest::keyClick(f->StringGrid1, Qt::Key_Down, Qt::ShiftModifier);
    ExpectButtonInCurrentCell(*f->StringGrid1);
    // From the change-to box: the click is the table's, not the box's.
    f->Edit1->setFocus();
    PopupSeen seen;
    PickInPopup(seen, u"35"_s);
    QTest::mouseClick(DropButton(*f->StringGrid1), Qt::LeftButton);
    QCOMPARE(seen.entries.size(), 11);
    const QRect cell = f->StringGrid1->visualRect(f->StringGrid1->currentIndex());
    QCOMPARE(seen.at.y(), f->StringGrid1->viewport()->mapToGlobal(cell.bottomLeft()).y() + 1);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"35"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 2)), u"35"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 3)), u"-1"_s);
    QCOMPARE(f->Edit1->text(), QString());
    QCOMPARE(f->focusWidget(), f->StringGrid1);
    QCOMPARE(f->Selection().Bottom, 2);  // the block stayed
    QCOMPARE(f->Selection().Top, 1);
  }

  void theDropButtonFollowsTheCurrentCellAndItsEditor() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView& grid = *f->StringGrid1;
    grid.setFocus();
    ExpectButtonInCurrentCell(grid);
    const int top = DropButton(grid)->y();
    QTest::keyClick(&grid, Qt::Key_Down);
    ExpectButtonInCurrentCell(grid);
    QCOMPARE(DropButton(grid)->y(), top + grid.rowHeight(0));
    // To the last row, and back to the top by the scroll bar alone: out of
    // view, it hides.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid.currentIndex().row(), 255);
    ExpectButtonInCurrentCell(grid);
    grid.verticalScrollBar()->setValue(0);
    QVERIFY(!DropButton(grid)->isVisible());
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    ExpectButtonInCurrentCell(grid);
    // Typing opens the editor beside the button; a click on it ends the
    // edit keeping the digits, then the list opens.
    TypeKeys(u"7"_s);
    QVERIFY(f->EditorOpen());
    const QWidget* editor = grid.indexWidget(grid.currentIndex());
    QVERIFY(editor != nullptr);
    QVERIFY(editor->geometry().right() < DropButton(grid)->x());
    ExpectButtonInCurrentCell(grid);
    PopupSeen seen;
    PickInPopup(seen, QString());
    QTest::mouseClick(DropButton(grid), Qt::LeftButton);
    QCOMPARE(seen.entries.size(), 11);
    QVERIFY(seen.checked.isEmpty());  // 7 was the row's width by then, none of the list's
    QVERIFY(!f->EditorOpen());
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"7"_s);
  }

  void f4InTheBoxSetsItsTextAlone() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->Edit1->setFocus();
    f->Edit1->setText(u"200"_s);
    PopupSeen seen;
    PickInPopup(seen, u"13"_s);
    QTest::keyClick(f->Edit1, Qt::Key_F4);
    QCOMPARE(seen.checked, u"200　2.0mm"_s);
    QCOMPARE(seen.active, u"200　2.0mm"_s);
    QCOMPARE(seen.at, f->Edit1->mapToGlobal(QPoint(0, f->Edit1->height())));
    QCOMPARE(f->Edit1->text(), u"13"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"-1"_s);
  }

  // The list opens on the row's width: Down picks the next one.
  void downInTheListMovesFromTheCurrentWidth() {
    Scratch s;
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 35}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->StringGrid1->setFocus();
    QTimer::singleShot(0, [] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
      }
    });
    QTest::keyClick(f->StringGrid1, Qt::Key_F4);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"50"_s);
  }

  void typingStillEditsAndEscapeClosesTheListOnly() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    f->StringGrid1->setFocus();
    TypeKeys(u"7"_s);
    QVERIFY(f->EditorOpen());
    PopupSeen seen;
    PickInPopup(seen, QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(seen.entries.size(), 11);  // the editor's key reached the list
    QVERIFY(f->isVisible());
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"7"_s);
  }

  void countHeadingAndWidthCellsCarryTheLogicsTips() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QCOMPARE(CellData(*f, 1, 1, Qt::ToolTipRole).toString(), u"今の線幅: 0.1mm × 1"_s);
    QVERIFY(CellData(*f, 2, 1, Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(f->StringGrid1->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             ToQString(WidthHeadingTip()));
    QCOMPARE(CellData(*f, 2, 2, Qt::ToolTipRole).toString(), ToQString(WidthTip(-1)));
    // A tip set is no edit: the cells keep their texts.
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"-1"_s);
  }

  void tablesThroughTheMenuAndTheTestSwitch() {
    Scratch s;
    s.Write(u"saved.tbl"_s, DatBytes(1, 2, {{1, 25}, {3, 70}}));
    qputenv("TQ58_TABLE_FILE", s.Path(u"saved.tbl"_s).toUtf8());
    const auto f = ShowForm(s);
    QVERIFY(f);
    const QPoint origin = f->pos();
    f->Form().OpenTable();
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 3)), u"70"_s);
    QCOMPARE(f->LabelM->text(), u"線幅表 saved.tbl を開きました（2 行変更）"_s);
    QCOMPARE(f->pos(), origin);
    // The menu lists it now, below the table entries.
    QStringList entries;
    QTimer::singleShot(0, [&entries] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions()) entries.append(a->text());
      menu->close();
    });
    emit f->customContextMenuRequested(QPoint(10, 10));
    qunsetenv("TQ58_TABLE_FILE");
    QVERIFY(entries.contains(u"線幅表を保存(&S)..."_s));
    QVERIFY(entries.contains(u"標準の線幅(&W)"_s));
    QCOMPARE(entries.last(), u"&1 "_s + s.Path(u"saved.tbl"_s));
  }
};

QTEST_MAIN(WidthListTest)
#include "WidthListTest.moc"
