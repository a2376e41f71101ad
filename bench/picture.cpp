// tq58-bench-picture: times the preview on one transfer file through the Qt
// face's real path: TPreview makes the pixels on its drawing thread, the
// window TQtPreview blits them into its backing store (repaint). Each stage
// is timed from the request to the end of that blit, as processor time of
// the whole process (both threads) and elapsed time.
//
//   build      BuildPicture and the index (they run from the dialog's show)
//   first      the first picture: fitted, row 1 chosen, the rest faint
//   all        every row chosen
//   width      a width of the chosen row changed
//   rows       another row chosen
//   zoom now   a wheel notch: the last picture scaled, blitted at once
//   zoom sharp the same notch: the sharp picture made and blitted
//   pan xN     frames dragged 20 pixels apart at zoom N: mean and worst
//   memory     the picture, its index and the pixels, against the file
//   key        a digit and Return typed into the table while the preview
//              redraws every row: until the cell holds the digit (elapsed)
//
//   tq58-bench-picture [--repeat R] [--size WxH] [--png OUT] FILE
//
// Times are the best of R runs; the pan rows are the mean (and worst) of 30
// frames. Each line ends with its target and a verdict. --png saves the
// first picture.
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "app/logic/FormLayout.h"
#include "app/logic/Preview.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/WidthGrid.h"
#include "picture/PicIndex.h"
#include "platform/Utf8.h"
#include "transfer/JwwGaibu.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
  double wall = 1e99;
  double cpu = 1e99;
};

double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Times Once(const std::function<void()>& fn) {
  const auto w0 = Clock::now();
  const double c0 = ProcessCpu();
  fn();
  return {std::chrono::duration<double>(Clock::now() - w0).count(), ProcessCpu() - c0};
}

// Best of r runs of fn; before runs each time, untimed.
Times Best(int r, const std::function<void()>& fn, const std::function<void()>& before = {}) {
  Times t;
  for (int k = 0; k < r; ++k) {
    if (before) before();
    const Times o = Once(fn);
    t.wall = std::min(t.wall, o.wall);
    t.cpu = std::min(t.cpu, o.cpu);
  }
  return t;
}

void Row(const char* name, const Times& t, double target, const char* note = "") {
  const bool ok = t.cpu * 1e3 <= target;
  std::printf("%-11s %9.1f %9.1f %9.0f  %-6s %s\n", name, t.wall * 1e3, t.cpu * 1e3, target,
              ok ? "met" : "MISSED", note);
}

// Until the window system shows w: before that a repaint paints nothing.
void Exposed(QWidget& w) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while ((w.windowHandle() == nullptr || !w.windowHandle()->isExposed()) && Clock::now() < until) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 3;
  int width = 1000, height = 700;
  std::string png, file;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    } else if (a == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else {
      file = a;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "usage: tq58-bench-picture [--repeat R] [--size WxH] [--png OUT] FILE\n");
    return 2;
  }
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::u16string path;
  platform::Utf8Decode(file, path);
  TJGdata jg;
  const auto r0 = Clock::now();
  if (!jg.OpenTempFile(path)) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(file));
  // The pan targets: 16 ms on a million entities, 4 ms on a hundred thousand.
  const bool large = jg.EntN >= 500000;
  const double panTarget = large ? 16.0 : 4.0;
  std::printf("%s: %d entities, %.1f MB, read in %.2f s; window %dx%d, best of %d\n", file.c_str(),
              jg.EntN, bytes / 1e6, std::chrono::duration<double>(Clock::now() - r0).count(), width,
              height, repeat);
  std::printf("%-11s %9s %9s %9s  %s\n", "stage", "wall ms", "cpu ms", "target", "verdict");

  std::size_t items = 0;
  const Times build = Best(repeat, [&] {
    const TPicture pic = BuildPicture(jg, nullptr, TPicPrecision::Compact);
    const TPicIndex index(pic);
    items = pic.items.size();
  });
  std::printf("%-11s %9.1f %9.1f %9s  %-6s %zu items; runs from the dialog's show\n", "build",
              build.wall * 1e3, build.cpu * 1e3, "-", "info", items);

  TPreview preview(jg);
  TQtPreview window(preview);
  window.resize(width, height);
  window.show();
  Exposed(window);
  preview.SetWindow(&window);
  preview.WaitBuilt();
  // What a face does on a paint request: the blit into the backing store.
  auto shown = [&] {
    preview.Wait();
    window.repaint();
  };
  TPreviewChoice choice;
  choice.widths.fill(-1);
  choice.rows.set(1);
  const Times first = Once([&] {
    preview.SetChoice(choice);
    preview.Fit(width, height);
    shown();
  });
  Row("first", first, 100.0, "the build done, as when the table is up");
  if (!png.empty()) {
    preview.Frame([&](const TPicRaster& r, const TPicView&) {
      QImage(reinterpret_cast<const uchar*>(r.Data()), r.Width(), r.Height(),
             static_cast<qsizetype>(r.Stride() * 4), QImage::Format_RGB32)
          .save(QString::fromStdString(png));
    });
  }

  TPreviewChoice all = choice;
  all.rows.set();
  Row("all",
      Best(
          repeat,
          [&] {
            preview.SetChoice(all);
            shown();
          },
          [&] {
            preview.SetChoice(choice);
            shown();
          }),
      100.0);
  int w = 0;
  Row("width",
      Best(repeat,
           [&] {
             choice.widths[1] = 20 + 10 * (w++ % 5);
             preview.SetChoice(choice);
             shown();
           }),
      50.0);
  int row = 2;
  Row("rows",
      Best(repeat,
           [&] {
             choice.rows.reset().set(static_cast<std::size_t>(row++));
             preview.SetChoice(choice);
             shown();
           }),
      50.0);

  preview.SetChoice(all);
  shown();
  // A notch in and one out, so each run starts from the fitted view.
  Row("zoom now",
      Best(
          repeat,
          [&] {
            preview.Wheel(width / 2.0, height / 2.0, 120);
            window.repaint();
          },
          [&] {
            preview.Wheel(width / 2.0, height / 2.0, -120);
            shown();
          }),
      16.0, "the last picture scaled");
  Row("zoom sharp",
      Best(
          repeat,
          [&] {
            preview.Wheel(width / 2.0, height / 2.0, 120);
            window.repaint();
            shown();
          },
          [&] {
            preview.Wheel(width / 2.0, height / 2.0, -120);
            shown();
          }),
      116.0, "scaled at once, sharp 100 ms later");
  preview.Wheel(width / 2.0, height / 2.0, -120);
  shown();

  for (const int zoom : {1, 4, 16}) {
    const int notches = zoom == 1 ? 0 : zoom == 4 ? 6 : 12;  // 1.25^6 ~ 4, 1.25^12 ~ 15
    preview.Wheel(width / 2.0, height / 2.0, 120 * notches);
    shown();
    double worst = 0.0, wall = 0.0, cpu = 0.0;
    constexpr int kFrames = 30;
    double x = width / 2.0, y = height / 2.0;
    preview.DragStart(x, y);
    for (int k = 0; k < kFrames; ++k) {
      x += 20.0;
      y += k % 2 == 0 ? 7.0 : -7.0;
      const Times t = Once([&] {
        preview.DragTo(x, y);
        shown();
      });
      worst = std::max(worst, t.cpu);
      wall += t.wall;
      cpu += t.cpu;
    }
    char name[16], note[64];
    std::snprintf(name, sizeof name, "pan x%d", zoom);
    std::snprintf(note, sizeof note, "mean of %d frames, worst %.1f ms", kFrames, worst * 1e3);
    Row(name, Times{wall / kFrames, cpu / kFrames}, panTarget, note);
    preview.Wheel(width / 2.0, height / 2.0, -120 * notches);
    preview.Fit(width, height);
    shown();
  }

  const double mem = static_cast<double>(preview.Bytes()) +
                     3.0 * width * height * 4.0;  // two layers and the picture shown
  // The target holds on a million entities: below, the pixels alone are
  // about the file's size.
  std::printf("%-11s %9.1f %9s %9.1f  %-6s MB, against the file's %.1f MB%s\n", "memory", mem / 1e6,
              "", bytes / 1e6,
              !large         ? "info"
              : mem <= bytes ? "met"
                             : "MISSED",
              bytes / 1e6, large ? "" : "; the target is for 500k entities and more");

  // The table while the preview redraws: the width grid of the dialog.
  QWidget dialog;
  QTableWidget* grid = CreateWidthGrid(&dialog);
  grid->resize(300, 230);
  dialog.show();
  Exposed(dialog);
  dialog.activateWindow();
  grid->setFocus();
  QApplication::processEvents();
  Times key;
  for (int k = 0; k < repeat; ++k) {
    choice.rows.set();
    choice.widths[1] = 30 + k;
    preview.SetChoice(choice);  // a redraw of every row begins
    grid->setCurrentCell(k, layout::kWidthCol);
    const Times t = Once([&] {
      QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, u"5"_qs);
      QApplication::sendEvent(grid, &digit);
      // The editor the digit opened ends with Return.
      QWidget* editor = grid->indexWidget(grid->currentIndex());
      QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(editor != nullptr ? editor : grid, &ret);
      // The editor hands its text to the cell from the event loop.
      QApplication::processEvents();
    });
    if (grid->item(k, layout::kWidthCol)->text() != u"5"_qs) {
      std::printf("%-11s %9s %9s %9.0f  %-6s the cell did not take the key\n", "key", "-", "", 16.0,
                  "FAILED");
      key = {};
      break;
    }
    key.wall = std::min(key.wall, t.wall);
    key.cpu = std::min(key.cpu, t.cpu);
    preview.Wait();
  }
  if (key.wall < 1e98) {
    std::printf("%-11s %9.1f %9s %9.0f  %-6s elapsed, the preview redrawing every row meanwhile\n",
                "key", key.wall * 1e3, "", 16.0, key.wall * 1e3 <= 16.0 ? "met" : "MISSED");
  }
  preview.SetWindow(nullptr);
  return 0;
}
