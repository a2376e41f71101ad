// The Qt face of a window that grows (app/logic/FormPlaces.h): enlarged, the
// table takes the room and the rest keeps to the bottom edge; the size comes
// back at the next start; the table file dialogs start in the last folder
// with the table's filter and extension.
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "AppFixture.h"

using namespace Qt::StringLiterals;

namespace {

int ShownRows(const QTableView& g) { return g.viewport()->height() / g.rowHeight(0); }

int ColumnsWidth(const QTableView& g) {
  return g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2);
}

}  // namespace

class WindowGrowsTest : public QObject {
  Q_OBJECT

 private slots:
  void theTableTakesTheRoomTheRestKeepsToTheBottom() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QTableView& g = *f->StringGrid1;
    const int rows = ShownRows(g);
    const int name = g.columnWidth(0);
    const int counts = g.columnWidth(1);
    const int widths = g.columnWidth(2);
    const QRect button1 = f->Button1->geometry();
    const QRect edit1 = f->Edit1->geometry();
    const int label2 = f->Label2->width();
    f->resize(304 + 200, 349 + 240);
    QTRY_COMPARE(g.geometry(), QRect(8, 24, 287 + 200, 225 + 240));
    QCOMPARE(f->Panel2->geometry(), QRect(0, 308 + 240, 304 + 200, 41));
    QCOMPARE(f->Button1->geometry(), button1);  // in its panel, which moved
    QCOMPARE(f->Edit1->geometry(), edit1.translated(0, 240));
    QCOMPARE(f->Label2->geometry().topLeft(), QPoint(215, 255 + 240));
    QCOMPARE(f->Label2->width(), label2);
    QCOMPARE(f->LabelM->geometry(), QRect(1, 291 + 240, 302 + 200, 16));
    QCOMPARE(f->Label1->geometry().topLeft(), QPoint(8, 8));
    // The name column takes the added width, the others keep theirs (a
    // pixel or two may go where the columns gave back room when narrow).
    QVERIFY2(g.columnWidth(0) >= name + 195, qPrintable(QString::number(g.columnWidth(0))));
    QVERIFY(g.columnWidth(1) >= counts && g.columnWidth(2) >= widths);
    QVERIFY(ColumnsWidth(g) <= g.viewport()->width());
    QVERIFY(ColumnsWidth(g) >= g.viewport()->width() - 4);
    QCOMPARE(ShownRows(g), rows + 10);
    // Never below the designed size.
    f->resize(200, 200);
    QCOMPARE(f->size(), QSize(304, 349));
    QTRY_COMPARE(g.geometry(), QRect(8, 24, 287, 225));
    QCOMPARE(g.columnWidth(0), name);
    // OK writes what it writes at any size.
    f->resize(700, 600);
    f->Form().CellEdited(1, u"25");
    f->Button1->click();
    QCOMPARE(s.Read(u"JWC_TEMP.TXT"_s), kTracedOutput);
  }

  void theSizeComesBackAtTheNextStart() {
    Scratch s;
    s.Write(u"JWC_TEMP.TXT"_s, kTracedInput);
    {
      const auto f = ShowForm(s);
      QVERIFY(f);
      f->resize(520, 640);
      f->reject();
    }
    QCOMPARE(s.Read(u"tq58.size"_s), QByteArray("\xEF\xBB\xBF"
                                                "520\r\n640\r\n"));
    QCOMPARE(s.DatLines().size(), 258);
    const auto f = ShowForm(s);
    QVERIFY(f);
    QCOMPARE(f->size(), QSize(520, 640));
    QCOMPARE(f->StringGrid1->height(), 225 + 640 - 349);
    f->reject();
  }

  void tableDialogsStartInTheLastFolderWithTheTablesFilter() {
    Scratch s;
    QVERIFY(QDir(s.Path(u""_s)).mkpath(u"表"_s));
    s.Write(u"表/a.tbl"_s, DatBytes(1, 2, {{1, 25}}));
    s.Write(u"tq58.recent"_s, "\xEF\xBB\xBF" + s.Path(u"表/a.tbl"_s).toUtf8() + "\r\n");
    const auto f = ShowForm(s);
    QVERIFY(f);
    for (bool save : {false, true}) {
      QStringList filters;
      QString suffix, folder;
      bool saving = false;
      QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d == nullptr) return;
        filters = d->nameFilters();
        suffix = d->defaultSuffix();
        folder = d->directory().absolutePath();
        saving = d->acceptMode() == QFileDialog::AcceptSave;
        d->reject();
      });
      if (save) {
        f->Form().SaveTable();
      } else {
        f->Form().OpenTable();
      }
      QCOMPARE(filters, (QStringList{u"線幅表 (*.tbl)"_s, u"すべてのファイル (*)"_s}));
      QCOMPARE(suffix, u"tbl"_s);
      QCOMPARE(folder, QDir(s.Path(u"表"_s)).absolutePath());
      QCOMPARE(saving, save);
    }
    f->reject();
  }
};

QTEST_MAIN(WindowGrowsTest)
#include "WindowGrowsTest.moc"
