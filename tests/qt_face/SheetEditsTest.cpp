// The Qt face's part in copy, paste, undo and redo: the keys reach the
// logic from the table and stay the editors' own in a cell editor and the
// change-to box, the rows go through Qt's clipboard, and the context menu
// lists the commands, enabled as they can run. What each does is the
// logic's (app_logic/SheetEditsTest.cpp).
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "AppFixture.h"
#include "app/qt/QtConvert.h"

using namespace Qt::StringLiterals;

namespace {

// Rows 1 and 3 in use.
const QByteArray kSheetInput = "lc101\r\n0 0 1 1\r\n0 0 2 2\r\nlc103\r\n0 0 3 3\r\n";

// Column 2 holds the widths. Rows count from 1 here because row 0 is the heading, while the Qt
// model's rows count from 0: row 5 here is model row 4.
QString WidthText(TQtForm& f, int row) { return QString::fromStdU16String(f.Cell(2, row)); }

// `mods` replaces the default Ctrl rather than adding to it, so Ctrl+Shift+Z has to name both
// modifiers.
void Press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
  QTest::keyClick(w, key, mods);
}

// The context menu's entries as it opens, each "text" or "text (off)".
QStringList MenuEntries(TQtForm& f) {
  QStringList entries;
  // Queued before the signal is emitted, because the menu holds up the caller until it closes. The
  // lambda then runs inside the menu's own event loop, while `entries` is still alive.
  QTimer::singleShot(0, [&entries] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) entries.append(a->text() + (a->isEnabled() ? u""_s : u" (off)"_s));
    }
    // Ends the menu's loop so that the emit below returns with the list filled. With no popup up,
    // the list comes back empty and the caller's comparison fails.
    menu->close();
  });
  emit f.customContextMenuRequested(QPoint(10, 10));
  return entries;
}

}  // namespace

// Each slot builds its own scratch files and form, so no cells or undo steps carry over from one
// test to the next. The clipboard is the application's and does carry over.
class SheetEditsTest : public QObject {
  Q_OBJECT

 private slots:
  void copiedRowsPasteIntoOthersThroughTheClipboard() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kSheetInput);
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 25}, {2, 35}, {3, 50}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QWidget* grid = f->StringGrid1;
    ClickRow(*f, 1);
    ClickRow(*f, 3, Qt::ShiftModifier);
    Press(grid, Qt::Key_C);
    // Row 2 lies inside the block, so it is copied with its count of 0 although no element uses
    // it.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             u"SXF 1:black\t2\t25\r\nSXF 2:red\t0\t35\r\nSXF 3:green\t1\t50\r\n"_s);
    ClickRow(*f, 10);
    Press(grid, Qt::Key_V);
    QCOMPARE(WidthText(*f, 10), u"25"_s);
    QCOMPARE(WidthText(*f, 11), u"35"_s);
    QCOMPARE(WidthText(*f, 12), u"50"_s);
    // One row was selected, yet three were pasted: the selection grows to the rows written, 10 to
    // 12.
    QCOMPARE(f->Selection(), (TGridRect{2, 10, 2, 12}));
    QCOMPARE(f->LabelM->toolTip(), u"3 行に貼り付けました"_s);
    QTest::keyClick(grid, Qt::Key_Return);  // OK
    QTRY_VERIFY(!f->isVisible());
    const QList<QByteArray> dat = s.DatLines();
    // Two lines come before the widths, so row n is at index n + 1: rows 10 to 12 start at index
    // 11.
    QCOMPARE(dat.mid(11, 3), (QList<QByteArray>{"25", "35", "50"}));
  }

  void anotherProgramsTextIsTypedTextRowByRow() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    // The full-width digits must arrive as plain 25, the word stays as typed, and the final
    // newline must not add a fourth row.
    QGuiApplication::clipboard()->setText(u"２５\n線幅\n40\n"_s);
    ClickRow(*f, 5);
    Press(f->StringGrid1, Qt::Key_V);
    QCOMPARE(WidthText(*f, 5), u"25"_s);
    QCOMPARE(WidthText(*f, 6), u"線幅"_s);
    QCOMPARE(WidthText(*f, 7), u"40"_s);
    QVERIFY(!f->StringGrid1->model()->index(4, 2).data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(f->LabelM->toolTip(), u"3 行に貼り付けました（数値でない行 1）"_s);
  }

  void undoAndRedoKeysBringBackTheCellsAndTheBlock() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    QWidget* grid = f->StringGrid1;
    ClickRow(*f, 2);
    ClickRow(*f, 4, Qt::ShiftModifier);
    f->Edit1->setText(u"35"_s);
    f->Button6->click();
    QCOMPARE(WidthText(*f, 3), u"35"_s);
    grid->setFocus();
    // Moves the selection off the block, so that finding rows 2 to 4 selected after the undo shows
    // that undo restored it.
    ClickRow(*f, 9);
    Press(grid, Qt::Key_Z);
    QCOMPARE(WidthText(*f, 3), u"-1"_s);
    QCOMPARE(f->Selection(), (TGridRect{2, 2, 2, 4}));
    QCOMPARE(f->LabelM->toolTip(), u"元に戻しました: 3 行を 35 に変更"_s);
    Press(grid, Qt::Key_Y);
    QCOMPARE(WidthText(*f, 3), u"35"_s);
    QCOMPARE(f->LabelM->toolTip(), u"やり直しました: 3 行を 35 に変更"_s);
    // Undone once more only to give Ctrl+Shift+Z something to redo.
    Press(grid, Qt::Key_Z);
    Press(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(WidthText(*f, 4), u"35"_s);
    // The menu offers what can run now.
    const QStringList entries = MenuEntries(*f);
    // The redo just made was the last one, so redo is off while undo can run.
    QCOMPARE(entries.mid(0, 4),
             (QStringList{u"元に戻す(&U)\tCtrl+Z"_s, u"やり直し(&R)\tCtrl+Y (off)"_s,
                          u"コピー(&C)\tCtrl+C"_s, u"貼り付け(&V)\tCtrl+V"_s}));
  }

  void ctrlUShowsOnlyTheColoursInUseAndTheChangesReachOnlyThem() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kSheetInput);
    s.Write(u"tq58.dat"_s, DatBytes(50, 50, {{1, 25}, {2, 35}, {3, 50}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView* grid = f->StringGrid1;
    QVERIFY(MenuEntries(*f).contains(u"使用中の色だけ表示(&I)\tCtrl+U"_s));
    Press(grid, Qt::Key_U);
    QCOMPARE(grid->model()->rowCount(), 2);
    // Row numbers now count the rows shown: colour 3 is in row 2, and colour 2 has no row.
    QCOMPARE(QString::fromStdU16String(f->Cell(0, 2)), u"SXF 3:green"_s);
    QCOMPARE(WidthText(*f, 2), u"50"_s);
    // The menu's entry is checked now.
    bool checked = false;
    // MenuEntries returns only texts and the enabled state, so the check mark needs a look of its
    // own at the open menu.
    QTimer::singleShot(0, [&checked] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions()) {
        if (a->text().startsWith(u"使用中の色だけ表示"_s))
          checked = a->isCheckable() && a->isChecked();
      }
      menu->close();
    });
    emit f->customContextMenuRequested(QPoint(10, 10));
    QVERIFY(checked);
    // 全選択 and 「へ変更」 over the rows shown: colours 1 and 3, not 2.
    f->Button5->click();
    f->Edit1->setText(u"70"_s);
    f->Button6->click();
    QCOMPARE(WidthText(*f, 1), u"70"_s);
    QCOMPARE(WidthText(*f, 2), u"70"_s);
    // Off again: every row, the row between as it was.
    grid->setFocus();
    Press(grid, Qt::Key_U);
    QCOMPARE(grid->model()->rowCount(), 256);
    // With all rows back, row 2 is colour 2 again. It was hidden during the change and keeps its
    // 35.
    QCOMPARE(WidthText(*f, 2), u"35"_s);
    QTest::keyClick(grid, Qt::Key_Return);  // OK
    QTRY_VERIFY(!f->isVisible());
    QCOMPARE(s.DatLines().mid(2, 3), (QList<QByteArray>{"70", "35", "70"}));
  }

  void inACellEditorAndTheChangeToBoxTheKeysEditTheText() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    ClickRow(*f, 3);
    f->StringGrid1->setFocus();
    // Typing in the table opens the cell editor, which takes the focus; that is how the next line
    // finds it.
    TypeKeys(u"12"_s);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr && f->EditorOpen());
    editor->selectAll();
    Press(editor, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"12"_s);
    // Drops the selection and puts the caret at the end, so the paste appends to the 12 instead of
    // replacing it.
    editor->setCursorPosition(2);
    Press(editor, Qt::Key_V);
    QCOMPARE(editor->text(), u"1212"_s);
    Press(editor, Qt::Key_Z);
    QCOMPARE(editor->text(), u"12"_s);
    QVERIFY(f->EditorOpen());
    // The editor's text has not been committed, so the cell still holds its old value.
    QCOMPARE(WidthText(*f, 3), u"-1"_s);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Escape dropped the edit, and the editor's own paste and undo left no step in the form's
    // history.
    QVERIFY(!f->Form().CanUndo());

    f->Edit1->setFocus();
    f->Edit1->setText(u"70"_s);
    f->Edit1->selectAll();
    // Differs from both the box's text and the 12 copied earlier, so only a paste in the box can
    // give 5.
    QGuiApplication::clipboard()->setText(u"5"_s);
    Press(f->Edit1, Qt::Key_V);
    QCOMPARE(f->Edit1->text(), u"5"_s);
    QCOMPARE(WidthText(*f, 3), u"-1"_s);
    // A paste into the table would have reported itself in the status line.
    QCOMPARE(f->LabelM->toolTip().contains(u"貼り付け"_s), false);
  }
};

QTEST_MAIN(SheetEditsTest)
#include "SheetEditsTest.moc"
