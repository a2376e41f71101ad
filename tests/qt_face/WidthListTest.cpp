// How the Qt face carries the list of standard widths and the width tables:
// Alt+Down and F4 open a popup list under the cell or the change-to box, a
// pick reaches the logic, the window's menu holds the widths, the tables and
// the last tables used, and TQ58_TABLE_FILE answers the file dialogs. What
// each does is the logic's (app_logic/WidthListTest.cpp, NamedTableTest.cpp).
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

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
  QPoint at;
};

void PickInPopup(PopupSeen& seen, const QString& pick) {
  QTimer::singleShot(0, [&seen, pick] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    seen.at = menu->pos();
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
    QCOMPARE(f->StringGrid1->item(0, 2)->toolTip(), ToQString(WidthTip(35)));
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
    QCOMPARE(seen.at, f->Edit1->mapToGlobal(QPoint(0, f->Edit1->height())));
    QCOMPARE(f->Edit1->text(), u"13"_s);
    QCOMPARE(QString::fromStdU16String(f->Cell(2, 1)), u"-1"_s);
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
    QCOMPARE(f->StringGrid1->item(0, 1)->toolTip(), u"今の線幅: 0.1mm × 1"_s);
    QVERIFY(f->StringGrid1->item(1, 1)->toolTip().isEmpty());
    QCOMPARE(f->StringGrid1->horizontalHeaderItem(2)->toolTip(), ToQString(WidthHeadingTip()));
    QCOMPARE(f->StringGrid1->item(1, 2)->toolTip(), ToQString(WidthTip(-1)));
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
