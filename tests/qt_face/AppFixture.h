// A scratch folder that plays the program's directory: the window is given
// an executable path inside it and finds its transfer and settings files
// there.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "app/qt/QtForm.h"

// The traced run: one line of SXF line colour 1 with width 10.
inline const QByteArray kTracedInput = "lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n";
// What OK writes for it after row 1 was set to 25.
inline const QByteArray kTracedOutput = "hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n";

class Scratch {
 public:
  // The user's own settings folder is the scratch folder's too, never the
  // real one.
  Scratch() { qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("home")).toLocal8Bit()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  std::u16string Exe(const QString& name = QStringLiteral("tq58")) const {
    return Path(name).toStdU16String();
  }

  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

  // The settings file as its lines; empty unless it starts with the UTF-8
  // mark and every line ends with CR LF.
  QList<QByteArray> DatLines(const QString& name = QStringLiteral("tq58.dat")) const {
    const QByteArray bytes = Read(name);
    if (!bytes.startsWith("\xEF\xBB\xBF") || !bytes.endsWith('\n')) return {};
    QList<QByteArray> lines = bytes.mid(3).split('\n');
    lines.removeLast();  // after the last LF
    for (QByteArray& line : lines) {
      if (!line.endsWith('\r') || line.count('\r') != 1) return {};
      line.chop(1);
    }
    return lines;
  }

 private:
  QTemporaryDir dir_;
};

// A settings file with the given position and widths (rows not in `rows`
// get -1).
inline QByteArray DatBytes(int left, int top, const QMap<int, int>& rows = {}) {
  QByteArray out = "\xEF\xBB\xBF";
  out += QByteArray::number(left) + "\r\n" + QByteArray::number(top) + "\r\n";
  for (int n = 1; n <= 256; ++n) out += QByteArray::number(rows.value(n, -1)) + "\r\n";
  return out;
}

// Types into whatever has the focus, as a user does: the first key may open
// a cell editor that takes the rest.
inline void TypeKeys(const QString& keys) {
  for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Clicks the width cell of grid row `row` (1..256), scrolled into view
// first with the scroll bar, as a user would.
inline void ClickRow(TQtForm& f, int row, Qt::KeyboardModifiers mods = {}) {
  QTableView* g = f.StringGrid1;
  QModelIndex cell = g->model()->index(row - 1, 2);
  if (!g->viewport()->rect().contains(g->visualRect(cell))) {
    g->verticalScrollBar()->setValue(row - 1);
  }
  QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->visualRect(cell).center());
}

// What grid row `row` (1..256) shows in column col in the role.
inline QVariant CellData(const TQtForm& f, int row, int col, int role = Qt::DisplayRole) {
  return f.StringGrid1->model()->index(row - 1, col).data(role);
}

// Ends an edit of the width cell of grid row `row` with text, as the cell
// editor does when it closes keeping its text.
inline void EditCell(TQtForm& f, int row, const QString& text) {
  QAbstractItemModel* m = f.StringGrid1->model();
  QVERIFY(m->setData(m->index(row - 1, 2), text));
}

// The texts of the message boxes shown since the last ShowForm, in order.
inline QStringList& ShownBoxes() {
  static QStringList texts;
  return texts;
}

// Answers every message box as a user would, with OK, so that no test waits
// on one, and keeps its text in ShownBoxes.
class BoxAnswerer : public QObject {
 public:
  explicit BoxAnswerer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ShownBoxes().append(box->text());
        box->accept();
      }
    });
    timer_.start(10);
  }

 private:
  QTimer timer_;
};

// Shows the window as the main block does and waits until it takes keys.
inline std::unique_ptr<TQtForm> ShowForm(const Scratch& s,
                                         const QString& exeName = QStringLiteral("tq58")) {
  ShownBoxes().clear();
  auto form = std::make_unique<TQtForm>(s.Exe(exeName));
  new BoxAnswerer(form.get());
  form->show();
  form->activateWindow();
  if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
  return form;
}
