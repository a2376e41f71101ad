// tq58-bench-picture: times the preview's picture on one transfer file.
//
//   build    BuildPicture: the document as primitives per pen
//   first    the first render into a window-sized image, fitted, the first
//            row chosen and the rest faint (what opening the preview draws)
//   all      the same with every row chosen
//   redraw   after a width change (the renderer's buffers reused)
//   zoom x8  a render zoomed in on the centre
//   pan      frames panned 20 pixels apart at zoom x4: mean and worst
//
//   tq58-bench-picture [--repeat R] [--size WxH] [--png OUT] FILE
//
// Times are the best of R runs, elapsed and processor time; the counts show
// how many items were drawn as their shape, as one dot, culled, or left out
// as covered (their pen had painted their pixels already). --png saves the
// first picture to look at; TQ58_BENCH_CALLS=1 adds the processor time per
// kind of canvas call for the first picture.
#include "picture/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/qt/PreviewCanvas.h"
#include "picture/PicRender.h"
#include "platform/Utf8.h"
#include "transfer/JwwGaibu.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Times {
  double wall = 1e99;
  double cpu = 1e99;
};

// Best of r runs of fn.
Times Best(int r, const std::function<void()>& fn) {
  Times t;
  for (int k = 0; k < r; ++k) {
    const auto w0 = Clock::now();
    const std::clock_t c0 = std::clock();
    fn();
    const double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
    t.wall = std::min(t.wall, wall);
    t.cpu = std::min(t.cpu, cpu);
  }
  return t;
}

void Row(const char* name, const Times& t, const TPicStats* s = nullptr) {
  std::printf("%-10s %9.1f %9.1f", name, t.wall * 1e3, t.cpu * 1e3);
  if (s != nullptr) {
    std::printf(" %10llu %10llu %10llu %10llu", static_cast<unsigned long long>(s->drawn),
                static_cast<unsigned long long>(s->dots),
                static_cast<unsigned long long>(s->culled),
                static_cast<unsigned long long>(s->covered));
  }
  std::printf("\n");
}

// Forwards to a canvas and adds up the time spent in each of its calls.
class TTimedCanvas : public TPicCanvas {
 public:
  explicit TTimedCanvas(TPicCanvas& to) : to_(to) {}
  double t[6] = {};
  std::uint64_t n[6] = {};
  void BeginGroup(const TPicGroup& g, const TPicPen& p) override {
    Time(0, 1, [&] { to_.BeginGroup(g, p); });
  }
  void Lines(const TPicPt* p, std::size_t k, std::uint32_t e) override {
    Time(1, k / 2, [&] { to_.Lines(p, k, e); });
  }
  void Polyline(const TPicPt* p, std::size_t k, bool c, std::uint32_t e) override {
    Time(2, 1, [&] { to_.Polyline(p, k, c, e); });
  }
  void Polygon(const TPicPt* p, std::size_t k, std::uint32_t e) override {
    Time(3, 1, [&] { to_.Polygon(p, k, e); });
  }
  void Dots(const TPicPt* p, std::size_t k, double s, std::uint32_t e) override {
    Time(4, k, [&] { to_.Dots(p, k, s, e); });
  }
  void Text(const TPicPt* b, std::u16string_view s) override {
    Time(5, 1, [&] { to_.Text(b, s); });
  }
  void Print() const {
    static const char* kNames[] = {"pens", "lines", "polylines", "polygons", "dots", "texts"};
    for (int k = 0; k < 6; ++k) {
      std::printf("           %-10s %8llu %9.1f ms\n", kNames[k],
                  static_cast<unsigned long long>(n[k]), t[k] * 1e3);
    }
  }

 private:
  template <class F>
  void Time(int k, std::size_t count, F f) {
    const std::clock_t c0 = std::clock();
    f();
    t[k] += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    n[k] += count;
  }
  TPicCanvas& to_;
};

struct Frame {
  QImage image;
  TPicRenderer renderer;
  TPicStats stats;

  void Draw(const TPicture& pic, const TPicView& view, const TPicStyle& style) {
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtPicCanvas canvas(painter);
    stats = renderer.Render(pic, view, style, canvas);
  }
};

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
  QGuiApplication app(argc, argv);

  std::u16string path;
  platform::Utf8Decode(file, path);
  TJGdata jg;
  const auto r0 = Clock::now();
  if (!jg.OpenTempFile(path)) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  std::printf("%s: %d entities, read in %.2f s; window %dx%d, best of %d\n", file.c_str(), jg.EntN,
              std::chrono::duration<double>(Clock::now() - r0).count(), width, height, repeat);
  std::printf("%-10s %9s %9s %10s %10s %10s %10s\n", "stage", "wall ms", "cpu ms", "drawn", "dots",
              "culled", "covered");

  TPicture pic;
  Row("build", Best(repeat, [&] { pic = BuildPicture(jg); }));
  std::printf("           %zu items in %zu pens, %zu points, %zu curves\n", pic.items.size(),
              pic.groups.size(), pic.pts.size(), pic.curves.size());

  TPicView view;
  view.Fit(pic.box, width, height, 8);
  TPicStyle style;
  style.selected.reset().set(1);
  Frame frame;
  frame.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  // A fresh renderer each time: the first picture allocates its buffers.
  const Times first = Best(repeat, [&] {
    frame.renderer = TPicRenderer();
    frame.Draw(pic, view, style);
  });
  Row("first", first, &frame.stats);
  if (!png.empty()) frame.image.save(QString::fromStdString(png));

  TPicStyle all;
  Row("all", Best(repeat, [&] { frame.Draw(pic, view, all); }), &frame.stats);
  TPicStyle thin;
  thin.widths.fill(0);
  Row("all thin", Best(repeat, [&] { frame.Draw(pic, view, thin); }), &frame.stats);
  int w = 0;
  Row("redraw",
      Best(repeat,
           [&] {
             style.widths[1] = 20 + 10 * (w++ % 5);
             frame.Draw(pic, view, style);
           }),
      &frame.stats);

  TPicView zoom = view;
  zoom.ZoomAbout(width / 2.0, height / 2.0, 8.0);
  Row("zoom x8", Best(repeat, [&] { frame.Draw(pic, zoom, all); }), &frame.stats);

  TPicView pan = view;
  pan.ZoomAbout(width / 2.0, height / 2.0, 4.0);
  double worst = 0.0, sum = 0.0, cpuSum = 0.0;
  constexpr int kFrames = 30;
  for (int k = 0; k < kFrames; ++k) {
    pan.PanBy(20.0, k % 2 == 0 ? 7.0 : -7.0);
    const Times t = Best(1, [&] { frame.Draw(pic, pan, all); });
    worst = std::max(worst, t.wall);
    sum += t.wall;
    cpuSum += t.cpu;
  }
  Row("pan mean", Times{sum / kFrames, cpuSum / kFrames}, &frame.stats);
  Row("pan worst", Times{worst, 0.0});

  if (std::getenv("TQ58_BENCH_CALLS") != nullptr) {
    frame.image.fill(Qt::white);
    QPainter painter(&frame.image);
    TQtPicCanvas qt(painter);
    TTimedCanvas timed(qt);
    TPicRenderer fresh;
    fresh.Render(pic, view, style, timed);
    std::printf("first picture, processor time per canvas call:\n");
    timed.Print();
  }
  return 0;
}
