// tq58-bench-picture: the preview's stages (picture_stages.h) through the Qt
// face's real path: TPreview makes the pixels on its drawing thread, the
// window TQtPreview blits them into its backing store (repaint); the key
// goes into the dialog's width grid.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QWindow>
#include <chrono>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/TableModel.h"
#include "app/logic/WidthTable.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/WidthGrid.h"
#include "app/qt/WidthModel.h"
#include "bench/picture_stages.h"
#include "transfer/RewritePreview.h"

namespace {

// Until the window system shows w: before that a repaint paints nothing.
void Exposed(QWidget& w) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((w.windowHandle() == nullptr || !w.windowHandle()->isExposed()) &&
         std::chrono::steady_clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

}  // namespace

int main(int argc, char** argv) {
  TPictureBench bench;
  if (!bench.Parse(argc, argv)) return 2;
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!bench.Load()) return 1;

  TPreview preview(bench.Doc());
  TQtPreview window(preview);
  window.resize(bench.Width(), bench.Height());
  window.show();
  Exposed(window);
  preview.SetWindow(&window);
  // As the dialog does: the faint rows drawn ahead while the table is up.
  preview.Prepare(bench.Width(), bench.Height());
  preview.WaitBuilt();

  // The table: the width grid of the dialog, over a table of its own that
  // takes the text of an editor closed keeping it, as the logic does.
  const TSxfTable counts{};
  TWidthTable table;
  const TRewritePreview none;
  const TTableModel model(counts, table, none);
  QWidget dialog;
  QTableView* grid = nullptr;
  QPointer<QLineEdit> editor;
  TGridHooks hooks;
  hooks.editorMade = [&](QLineEdit* made) { editor = made; };
  hooks.editorClosed = [&](bool keep) {
    const int row = grid->currentIndex().row() + 1;
    if (keep && editor) table.SetText(row, editor->text().toStdU16String());
    GridModel(*grid).RowsChanged(row, row);
  };
  grid = CreateWidthGrid(&dialog, model, std::move(hooks));
  grid->resize(300, 230);

  TBenchFace face;
  face.repaint = [&] { window.repaint(); };
  face.shown = [&] {
    preview.Wait();
    window.repaint();
  };
  face.savePng = [](const TPicRaster& r, const std::string& path) {
    QImage(reinterpret_cast<const uchar*>(r.Data()), r.Width(), r.Height(),
           static_cast<qsizetype>(r.Stride() * 4), QImage::Format_RGB32)
        .save(QString::fromStdString(path));
  };
  face.keyAt = [&](int row) {
    if (!dialog.isVisible()) {
      dialog.show();
      Exposed(dialog);
      dialog.activateWindow();
      grid->setFocus();
      QApplication::processEvents();
    }
    grid->setCurrentIndex(grid->model()->index(row, layout::kWidthCol));
  };
  face.key = [&](int row) {
    // The editor a digit typed opens, the digit typed into it, ended with
    // Return.
    grid->edit(grid->currentIndex());
    QWidget* typed = grid->indexWidget(grid->currentIndex());
    if (typed == nullptr) return false;
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, u"5"_qs);
    QApplication::sendEvent(typed, &digit);
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(typed, &ret);
    // The editor hands its text to the cell from the event loop.
    QApplication::processEvents();
    return grid->model()->index(row, layout::kWidthCol).data().toString() == u"5"_qs;
  };
  bench.Run(preview, face);
  preview.SetWindow(nullptr);
  return 0;
}
