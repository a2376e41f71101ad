// The run from show to close: which way of closing rewrites the transfer
// file, and that the settings file is written on every way and read at the
// next start.
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <functional>

#include "AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

using CloseWay = std::function<void(TQtForm&)>;

// Goes through the grid's model, not the keyboard, so no cell editor is open when the window is
// closed afterwards.
void SetRowOneTo25(TQtForm& f) { EditCell(f, 1, u"25"_s); }

// The keys serve twice: as row names in the _data slot and to look the action up again in the
// test. A name not in the map would give an empty function, and calling that throws. Keystrokes go
// to the window handle, so Qt passes them on as it does real ones, access keys included.
const QMap<QString, CloseWay>& OkWays() {
  static const QMap<QString, CloseWay> ways = {
      {u"OK button"_s, [](TQtForm& f) { f.Button1->click(); }},
      {u"Return"_s, [](TQtForm& f) { QTest::keyClick(f.windowHandle(), Qt::Key_Return); }},
      {u"Alt+Y"_s,
       [](TQtForm& f) { QTest::keyClick(f.windowHandle(), Qt::Key_Y, Qt::AltModifier); }},
  };
  return ways;
}

// Escape closes the dialog here because no preview is open; with one open it would close the
// preview first.
const QMap<QString, CloseWay>& CancelWays() {
  static const QMap<QString, CloseWay> ways = {
      {u"Cancel button"_s, [](TQtForm& f) { f.Button2->click(); }},
      {u"Escape"_s, [](TQtForm& f) { QTest::keyClick(f.windowHandle(), Qt::Key_Escape); }},
      {u"Alt+N"_s,
       [](TQtForm& f) { QTest::keyClick(f.windowHandle(), Qt::Key_N, Qt::AltModifier); }},
      {u"title-bar close"_s, [](TQtForm& f) { f.windowHandle()->close(); }},
  };
  return ways;
}

}  // namespace

class RunTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs this slot with the test by its name plus "_data" and runs the test once for each
  // row, so each way of closing gets a fresh Scratch and window.
  void okRewritesTheTransferFile_data() {
    QTest::addColumn<QString>("way");
    for (const QString& w : OkWays().keys()) QTest::newRow(qPrintable(w)) << w;
  }
  void okRewritesTheTransferFile() {
    QFETCH(QString, way);
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QVERIFY(f->Form().JG);
    // The traced input holds one line under lc101, which counts for row 1.
    QCOMPARE(f->Form().JWWnum[1], 1);
    SetRowOneTo25(*f);
    OkWays()[way](*f);
    QTRY_VERIFY(!f->isVisible());  // an access key clicks after a short delay
    QVERIFY(f->Form().OKflag);
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
    QCOMPARE(f->LabelM->text(), u"SXF線色の線幅変更を行います"_s);
    QVERIFY(!f->Form().JG);
    const QList<QByteArray> dat = s.DatLines();
    // Two position lines and 256 widths make 258, so row n stands at index n + 1: row 1 at 2, row
    // 256 at 257.
    QCOMPARE(dat.size(), 258);
    QCOMPARE(dat[2], QByteArray("25"));
  }

  void everyOtherWayKeepsTheTransferFileAndStillSaves_data() {
    QTest::addColumn<QString>("way");
    for (const QString& w : CancelWays().keys()) QTest::newRow(qPrintable(w)) << w;
  }
  void everyOtherWayKeepsTheTransferFileAndStillSaves() {
    QFETCH(QString, way);
    Scratch s;
    // No line end on the last line and no mark: kept byte for byte all the same.
    const QByteArray input = kTracedInput + "lc102\n1 1 2 2";
    s.Write(u"JWC_TEMP.TXT"_s, input);
    // Position and width differ from both the defaults and the values set below, so the saved
    // lines show where they came from: 70 and 80 from the move, 45 from this file and not the
    // edited 25.
    s.Write(u"tq58.dat"_s, DatBytes(-30, 40, {{1, 45}}));
    const auto f = ShowForm(s);
    QVERIFY(f);
    SetRowOneTo25(*f);
    f->move(70, 80);
    CancelWays()[way](*f);
    QTRY_VERIFY(!f->isVisible());
    QVERIFY(!f->Form().OKflag);
    QVERIFY(!f->Form().JG);
    // What OK would have done; a cancel adds nothing to it.
    QCOMPARE(f->LabelM->text(), u"OK で 1 要素（1 色）の線幅を変更"_s);
    // The input has a second element under lc102, but row 2 is at -1, so the label above counts
    // only the one in row 1.
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), input);
    const QList<QByteArray> dat = s.DatLines();
    QCOMPARE(dat.size(), 258);
    QCOMPARE(dat[0], QByteArray("70"));  // the position at the close
    QCOMPARE(dat[1], QByteArray("80"));
    QCOMPARE(dat[2], QByteArray("45"));  // the edit is lost
  }

  void theNextStartShowsTheLastOkWidthsAndPosition() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    {
      const auto first = ShowForm(s);
      QVERIFY(first);
      QCOMPARE(first->pos(), QPoint(50, 50));  // first run: defaults
      EditCell(*first, 1, u"25"_s);
      // 0 must survive as a width of its own, distinct from the -1 that the untouched row 2 shows
      // below.
      EditCell(*first, 256, u"0"_s);
      first->move(130, 33);
      first->Button1->click();
    }
    const QList<QByteArray> dat = s.DatLines();
    QCOMPARE(dat.size(), 258);
    QCOMPARE(dat[0], QByteArray("130"));
    QCOMPARE(dat[1], QByteArray("33"));
    QCOMPARE(dat[2], QByteArray("25"));
    QCOMPARE(dat[257], QByteArray("0"));

    const auto second = ShowForm(s);
    QVERIFY(second);
    QCOMPARE(second->pos(), QPoint(130, 33));
    QCOMPARE(second->Cell(2, 1), u"25");
    QCOMPARE(second->Cell(2, 256), u"0");
    QCOMPARE(second->Cell(2, 2), u"-1");
    second->Button2->click();
  }

  void filesAreFoundBesideTheExecutableUnderItsName() {
    // Both folders hold files of the same names with different contents: one element and position
    // 60, 61 beside the executable, two elements and 90, 91 in the current folder. A lookup in the
    // wrong place therefore shows in the count or the position.
    Scratch exeDir;
    Scratch workDir;
    exeDir.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    // The 25 for row 1 comes from the settings, so OK produces the traced output without an edit.
    exeDir.Write(u"widths.dat"_s, DatBytes(60, 61, {{1, 25}}));
    workDir.Write(u"JWC_TEMP.TXT"_s, "lc101\r\n0 0 1 0\r\n0 0 2 0\r\n");
    workDir.Write(u"widths.dat"_s, DatBytes(90, 91, {{1, 7}}));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.Path(QString())));

    const auto f = ShowForm(exeDir, u"widths"_s);
    QVERIFY(f);
    QCOMPARE(f->Form().JWWnum[1], 1);
    QCOMPARE(f->pos(), QPoint(60, 61));
    f->Button1->click();
    // The current folder belongs to the whole process, so it is put back before workDir is deleted
    // and the next test starts.
    QDir::setCurrent(before);

    QCOMPARE(exeDir.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
    QVERIFY(!exeDir.Exists(u"tq58.dat"_s));
    QCOMPARE(exeDir.DatLines(u"widths.dat"_s).size(), 258);
    QCOMPARE(workDir.Read(u"JWC_TEMP.TXT"_s), QByteArray("lc101\r\n0 0 1 0\r\n0 0 2 0\r\n"));
    // value(0) gives an empty array if DatLines rejects the file, where an index would be out of
    // range.
    QCOMPARE(workDir.DatLines(u"widths.dat"_s).value(0), QByteArray("90"));
  }

  void aMissingTransferFileOpensEmptyAndOkWritesNone() {
    Scratch s;
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (int row = 1; row <= 256; ++row) QCOMPARE(f->Cell(1, row), u"0");
    f->Button1->click();
    // Checked without waiting: click() runs the handler directly, and the message box it opens is
    // answered by the BoxAnswerer timer before click() returns.
    QVERIFY(!f->isVisible());
    QVERIFY(!s.Exists(u"JWC_TEMP.TXT"_s));
    QCOMPARE(ShownBoxes().size(), 1);
    QVERIFY2(ShownBoxes().front().contains(s.Path(u"JWC_TEMP.TXT"_s)),
             qPrintable(ShownBoxes().front()));
    QCOMPARE(s.DatLines().size(), 258);
  }

  void aFileThatCannotBeReadIsLeftAsItWasAfterOk() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, "Read me first\r\n");
    const auto f = ShowForm(s);
    QVERIFY(f);
    // Shortened with "…" where the label is too narrow; the tooltip has it whole.
    const QString status =
        f->LabelM->toolTip().isEmpty() ? f->LabelM->text() : f->LabelM->toolTip();
    QCOMPARE(status, u"JWC_TEMP.TXT を読めません: 転送データなし"_s);
    f->Button1->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), QByteArray("Read me first\r\n"));
    QCOMPARE(ShownBoxes().size(), 1);
    QVERIFY2(ShownBoxes().front().contains(u"何も変更していません"_s),
             qPrintable(ShownBoxes().front()));
    QCOMPARE(s.DatLines().size(), 258);
  }

  void aSettingsFileThatCannotBeWrittenIsNotLeftBehind() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    // The settings path is taken by a folder, so the save fails.
    QVERIFY(QDir(s.Path(QString())).mkpath(u"tq58.dat/inside"_s));
    const auto f = ShowForm(s);
    QVERIFY(f);
    SetRowOneTo25(*f);
    f->Button1->click();
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);  // the run itself went on
    // QDir::Files leaves the tq58.dat folder out of the list, so a temporary file left by the
    // failed save would be the one extra entry.
    QCOMPARE(QDir(s.Path(QString())).entryList(QDir::Files), QStringList{u"JWC_TEMP.TXT"_s});
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(RunTest)
#include "RunTest.moc"
