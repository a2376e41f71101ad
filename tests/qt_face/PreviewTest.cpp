// The preview window: it opens beside the dialog on Ctrl+F2, fits the drawing,
// zooms about the pointer and pans by dragging, follows a width or the
// chosen rows without holding up the dialog, closes on Escape before the
// dialog does, and leaves OK and Cancel as they were.
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "AppFixture.h"
#include "app/qt/PreviewWindow.h"
#include "transfer/SxfWidth.h"

using namespace Qt::StringLiterals;

namespace {

// A line of row 1 from (0, 0) to (100, 0) and one of row 2 above it.
const QByteArray kTwoRows = "lw10\r\nlc101\r\n0 0 100 0\r\nlc102\r\n0 50 100 50\r\n";

// The document of kTwoRows, read from a scratch file.
bool ReadTwoRows(TJGdata& jg) {
  Scratch s;
  s.Write(u"JWC_TEMP.TXT"_s, kTwoRows);
  return jg.OpenTempFile(s.Exe(u"JWC_TEMP.TXT"_s));
}

TQtPreview* FindPreview() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* p = dynamic_cast<TQtPreview*>(w); p != nullptr && p->isVisible()) return p;
  }
  return nullptr;
}

void Wheel(QWidget* w, QPointF at, int delta) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

}  // namespace

class PreviewTest : public QObject {
  Q_OBJECT

 private slots:
  // The help shows when the pointer rests, never during a drag or a zoom:
  // a pause the system reports after a wheel or a press is no rest.
  void theHelpWaitsForThePointerToRest() {
    TJGdata jg;
    QVERIFY(ReadTwoRows(jg));
    TPreview preview(jg);
    TQtPreview w(preview);
    w.resize(420, 220);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    preview.Fit(w.width(), w.height());
    const QPoint at(200, 100);
    const auto rest = [&w, at] {
      QHelpEvent e(QEvent::ToolTip, at, w.mapToGlobal(at));
      QApplication::sendEvent(&w, &e);
    };
    rest();
    QTRY_VERIFY(QToolTip::isVisible());
    Wheel(&w, at, 120);
    QVERIFY(!QToolTip::isVisible());
    rest();
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    // A drag: the press and the moves with the button down.
    QTest::mouseMove(&w, at + QPoint(5, 0));
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent drag(QEvent::MouseMove, at + QPointF(20, 5), w.mapToGlobal(at + QPointF(20, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drag);
    rest();
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, at + QPoint(20, 5));
    // Moved again with no button down, then resting: the help.
    QTest::mouseMove(&w, at + QPoint(30, 10));
    rest();
    QTRY_VERIFY(QToolTip::isVisible());
    QToolTip::hideText();
  }

  void opensFittedAndZoomsAboutThePointerAndPans() {
    TJGdata jg;
    QVERIFY(ReadTwoRows(jg));
    TPreview preview(jg);
    TQtPreview w(preview);
    w.resize(420, 220);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    preview.Fit(w.width(), w.height());
    const TPicView& v = w.Preview().View();
    // The drawing, 100 by 50, fills the window inside the margin.
    QVERIFY(v.ScreenX(0) >= 0 && v.ScreenX(100) <= 420);
    QVERIFY(v.ScreenY(50) >= 0 && v.ScreenY(0) <= 220);
    QVERIFY(v.ScreenX(100) - v.ScreenX(0) > 300 || v.ScreenY(0) - v.ScreenY(50) > 150);

    const QPointF at(100, 60);
    const TPicPt under = v.ToDrawing(at.x(), at.y());
    const double scale = v.scale;
    Wheel(&w, at, 120);
    QVERIFY(v.scale > scale);
    QVERIFY(qAbs(v.ScreenX(under.x) - at.x()) < 1e-6);
    QVERIFY(qAbs(v.ScreenY(under.y) - at.y()) < 1e-6);
    Wheel(&w, at, -240);
    QVERIFY(v.scale < scale);

    const double x0 = v.ScreenX(0), y0 = v.ScreenY(0);
    QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 90), w.mapToGlobal(QPointF(230, 90)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(230, 90));
    QCOMPARE(v.ScreenX(0), x0 + 30);
    QCOMPARE(v.ScreenY(0), y0 - 10);
  }

  void choiceChangeShowsTheChosenRowInColourTheRestFaint() {
    TJGdata jg;
    QVERIFY(ReadTwoRows(jg));
    TPreview preview(jg);
    TQtPreview w(preview);
    preview.SetWindow(&w);
    w.resize(420, 220);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    preview.Fit(w.width(), w.height());
    const int before = w.Paints();
    TPreviewChoice c;
    c.widths.fill(-1);
    c.widths[2] = 50;
    c.rows.set(2);
    QVERIFY(preview.SetChoice(c));
    QVERIFY(!preview.SetChoice(c));  // the same choice again: nothing to draw
    QVERIFY(preview.Wait());
    QTRY_VERIFY(w.Paints() > before);  // the window was told
    QCOMPARE(preview.Style().widths[2], 50);
    // Row 2 (y = 50) in its colour, 5 pixels wide; row 1 (y = 0) faint.
    QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TPicView& v = preview.View();
    const int x = static_cast<int>(v.ScreenX(50));
    const QColor row2 = shown.pixelColor(x, static_cast<int>(v.ScreenY(50)));
    QVERIFY2(row2.red() > 200 && row2.green() < 60 && row2.blue() < 60, qPrintable(row2.name()));
    int thick = 0;
    for (int y = 0; y < shown.height(); ++y) thick += shown.pixelColor(x, y) == row2 ? 1 : 0;
    QVERIFY2(thick >= 4 && thick <= 6, qPrintable(QString::number(thick)));
    const QColor row1 = shown.pixelColor(x, static_cast<int>(v.ScreenY(0)));
    QCOMPARE(row1, QColor(0xC8, 0xC8, 0xC8));
  }

  void ctrlF2OpensItAndTheTableDrivesIt() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTwoRows);
    const auto f = ShowForm(s);
    QVERIFY(f);
    const QRect dialog = f->geometry();
    QTest::keyClick(f->StringGrid1, Qt::Key_F2, Qt::ControlModifier);
    TQtPreview* p = nullptr;
    QTRY_VERIFY((p = FindPreview()) != nullptr);
    QCOMPARE(f->geometry(), dialog);            // the dialog keeps its place and size
    QVERIFY(p->Preview().Style().selected[1]);  // the current cell's row
    QVERIFY(!p->Preview().Style().selected[2]);

    // A width typed into row 1 reaches the preview digit by digit.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    f->StringGrid1->setFocus();
    const int paints = p->Paints();
    TypeKeys(u"35"_s);
    QVERIFY(f->EditorOpen());
    QCOMPARE(p->Preview().Style().widths[1], 35);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(CellData(*f, 1, 2).toString(), u"35"_s);
    QTRY_VERIFY(p->Paints() > paints);

    // Another row chosen: the preview follows.
    ClickRow(*f, 2);
    QTRY_VERIFY(p->Preview().Style().selected[2]);
    QVERIFY(!p->Preview().Style().selected[1]);

    // Escape in the dialog closes the preview and nothing else; closing it
    // changes nothing, and OK then writes as always.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f->StringGrid1, Qt::Key_Escape);
    QTRY_VERIFY(!FindPreview());
    QVERIFY(f->isVisible());
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f->windowHandle(), Qt::Key_Y, Qt::AltModifier);
    QTRY_VERIFY(!f->isVisible());
    QVERIFY(s.Read(u"JWC_TEMP.TXT"_s).startsWith("hd\r\n"));
    QVERIFY(s.Read(u"JWC_TEMP.TXT"_s).contains("lw35\r\n0 0 100 0"));
  }

  void cancelWithThePreviewOpenClosesBothAndLeavesTheFile() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTwoRows);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTest::keyClick(f->StringGrid1, Qt::Key_F2, Qt::ControlModifier);
    QTRY_VERIFY(FindPreview() != nullptr);
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QTest::keyClick(f->windowHandle(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(!f->isVisible());
    QVERIFY(!FindPreview());
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTwoRows);
  }
};

QTEST_MAIN(PreviewTest)
#include "PreviewTest.moc"
