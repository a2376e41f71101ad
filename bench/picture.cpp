// tq58-bench-picture: the preview's stages (picture_stages.h) through the Qt
// face's real path: TPreview makes the pixels on its drawing thread, the
// window TQtPreview blits them into its backing store (repaint); the key
// goes into the dialog's width grid.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTableWidget>
#include <QWindow>
#include <chrono>

#include "app/logic/FormLayout.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/WidthGrid.h"
#include "bench/picture_stages.h"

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

  // The table: the width grid of the dialog.
  QWidget dialog;
  QTableWidget* grid = CreateWidthGrid(&dialog);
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
    grid->setCurrentCell(row, layout::kWidthCol);
  };
  face.key = [&](int row) {
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, u"5"_qs);
    QApplication::sendEvent(grid, &digit);
    // The editor the digit opened ends with Return.
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor != nullptr ? editor : grid, &ret);
    // The editor hands its text to the cell from the event loop.
    QApplication::processEvents();
    return grid->item(row, layout::kWidthCol)->text() == u"5"_qs;
  };
  bench.Run(preview, face);
  preview.SetWindow(nullptr);
  return 0;
}
