/*
 * Times a preview's drawing stages on a loaded file and prints a table row for each, with its
 * target and verdict. Parse comes first, then Load, which opens the file Parse named and prints
 * the table's head, then Run, which needs the entity count and file size Load left behind. Run
 * sends requests to the preview and lets the face's callbacks bring the frames to the screen. The
 * drawing stages are judged by processor time, the key stage by elapsed time.
 */
#include "bench/picture_stages.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "picture/PicIndex.h"
#include "platform/Utf8.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds. The fields start huge so that the first std::min takes the measured value; a field
// still at 1e99 means no run was kept, which the end of Run tests for.
struct Times {
  double wall = 1e99;
  double cpu = 1e99;
};

// Seconds of processor time of every thread of the process.
double ProcessCpu() {
#ifdef _WIN32
  FILETIME created, ended, kernel, user;
  if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0.0;
  // A FILETIME counts 100 ns units in two 32-bit halves: 10,000,000 units times 1e-7 make 1 s.
  auto seconds = [](const FILETIME& f) {
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) |
                               f.dwLowDateTime) *
           1e-7;
  };
  return seconds(kernel) + seconds(user);
#else
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
}

// Work on the drawing thread counts as far as fn waits for it. With both threads busy, cpu can
// exceed wall.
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
    // The two minima are taken apart, so wall and cpu may come from different runs.
    t.wall = std::min(t.wall, o.wall);
    t.cpu = std::min(t.cpu, o.cpu);
  }
  return t;
}

// The target is in milliseconds while t holds seconds: a cpu of 0.0125 prints as 12.5 and meets
// 16. Wall time is shown but does not affect the verdict.
void Row(const char* name, const Times& t, double target, const char* note = "") {
  const bool ok = t.cpu * 1e3 <= target;
  std::printf("%-11s %9.1f %9.1f %9.0f  %-6s %s\n", name, t.wall * 1e3, t.cpu * 1e3, target,
              ok ? "met" : "MISSED", note);
}

}  // namespace

bool TPictureBench::Parse(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--only" && i + 1 < argc && std::string(argv[i + 1]) == "pan") {
      panOnly_ = true;
      ++i;
    } else if (a == "--repeat" && i + 1 < argc) {
      // Text that is no number gives 0 from atoi and is raised to 1, as Best needs at least one
      // run to have a result.
      repeat_ = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width_, &height_);
    } else if (a == "--png" && i + 1 < argc) {
      png_ = argv[++i];
    } else {
      file_ = a;
    }
  }
  if (file_.empty()) {
    std::fprintf(stderr,
                 "usage: tq58-bench-picture [--repeat R] [--size WxH] [--png OUT] [--only pan] "
                 "FILE\n");
    return false;
  }
  return true;
}

bool TPictureBench::Load() {
  std::u16string path;
  platform::Utf8Decode(file_, path);
  const auto r0 = Clock::now();
  if (!jg_.OpenTempFile(path)) {
    std::fprintf(stderr, "cannot read %s\n", file_.c_str());
    return false;
  }
  bytes_ = static_cast<double>(std::filesystem::file_size(file_));
  std::printf("%s: %d entities, %.1f MB, read in %.2f s; window %dx%d, best of %d\n", file_.c_str(),
              jg_.EntN, bytes_ / 1e6, std::chrono::duration<double>(Clock::now() - r0).count(),
              width_, height_, repeat_);
  std::printf("%-11s %9s %9s %9s  %s\n", "stage", "wall ms", "cpu ms", "target", "verdict");
  if (panOnly_) return true;
  std::size_t items = 0;
  const Times build = Best(repeat_, [&] {
    // Both objects die at the end of the lambda, so their destruction is timed too; just the item
    // count leaves it.
    const TPicture pic = BuildPicture(jg_, nullptr, TPicPrecision::Compact);
    const TPicIndex index(pic);
    items = pic.ItemCount();
  });
  std::printf("%-11s %9.1f %9.1f %9s  %-6s %zu items; runs from the dialog's show\n", "build",
              build.wall * 1e3, build.cpu * 1e3, "-", "info", items);
  std::fflush(stdout);
  return true;
}

void TPictureBench::Run(TPreview& preview, const TBenchFace& face) {
  const int width = width_, height = height_, repeat = repeat_;
  const auto& shown = face.shown;
  // The pan targets: 16 ms on a million entities, 4 ms on a hundred thousand.
  const bool large = jg_.EntN >= 500000;
  const double panTarget = large ? 16.0 : 4.0;
  TPreviewChoice choice;
  choice.widths.fill(-1);
  choice.rows.set(1);
  // Timed once, not with Best: a second run would no longer be the first picture.
  const Times first = Once([&] {
    preview.Fit(width, height);
    preview.SetChoice(choice);
    shown();
  });
  Row("first", first, 100.0, "the build done, as when the table is up");
  if (!png_.empty() && face.savePng) {
    preview.Frame([&](const TPicRaster& r) { face.savePng(r, png_); });
  }

  TPreviewChoice all = choice;
  all.rows.set();
  if (panOnly_) {
    preview.SetChoice(all);
    shown();
  } else {
    // The untimed step goes back to the single row and waits for it, so each timed run is a real
    // change and no earlier drawing leaks into it.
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
               // Runs through 20, 30, 40, 50, 60 and then 20 again, so neighbouring runs never ask
               // for the same width.
               choice.widths[1] = 20 + 10 * (w++ % 5);
               preview.SetChoice(choice);
               shown();
             }),
        50.0);
    int row = 2;
    Row("rows",
        Best(repeat,
             [&] {
               // Clears the old row before setting the next, so one row is chosen at a time: 2,
               // then 3, and so on.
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
              // Ends at the blit without waiting for the sharp picture; the shown() in the untimed
              // step waits that out before the next run.
              face.repaint();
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
              face.repaint();
              shown();
            },
            [&] {
              preview.Wheel(width / 2.0, height / 2.0, -120);
              shown();
            }),
        116.0, "scaled at once, sharp 100 ms later");
    preview.Wheel(width / 2.0, height / 2.0, -120);
    shown();
  }

  for (const int zoom : {1, 4, 16}) {
    const int notches = zoom == 1 ? 0 : zoom == 4 ? 6 : 12;  // 1.25^6 ~ 4, 1.25^12 ~ 15
    preview.Wheel(width / 2.0, height / 2.0, 120 * notches);
    shown();
    double worst = 0.0, wall = 0.0, cpu = 0.0;
    constexpr int kFrames = 30;
    double x = width / 2.0, y = height / 2.0;
    preview.DragStart(x, y);
    // Over 30 frames x advances 600 pixels while y swings between the middle and 7 below it. Each
    // frame is waited for before the next move.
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
    // Takes the notches back, then fits again because the drag moved the view; the next zoom level
    // starts from there.
    preview.Wheel(width / 2.0, height / 2.0, -120 * notches);
    preview.Fit(width, height);
    shown();
  }

  if (panOnly_) return;
  // Everything the preview holds after the pans: picture, index, layers,
  // the last strip's items and the pixels shown.
  const double mem = static_cast<double>(preview.Bytes());
  // The target holds on a million entities: below, the pixels alone are
  // about the file's size.
  std::printf("%-11s %9.1f %9s %9.1f  %-6s MB, against the file's %.1f MB%s\n", "memory", mem / 1e6,
              "", bytes_ / 1e6,
              !large          ? "info"
              : mem <= bytes_ ? "met"
                              : "MISSED",
              bytes_ / 1e6, large ? "" : "; the target is for 500k entities and more");
  std::fflush(stdout);

  // The table while the preview redraws.
  if (!face.key) return;
  Times key;
  for (int k = 0; k < repeat; ++k) {
    if (face.keyAt) face.keyAt(k);
    choice.rows.set();
    choice.widths[1] = 30 + k;
    // Not waited for, so that the key below competes with the drawing.
    preview.SetChoice(choice);  // a redraw of every row begins
    bool took = false;
    const Times t = Once([&] { took = face.key(k); });
    if (!took) {
      std::printf("%-11s %9s %9s %9.0f  %-6s the cell did not take the key\n", "key", "-", "", 16.0,
                  "FAILED");
      // Drops the times of earlier good runs as well, so no result row follows the FAILED one.
      key = {};
      break;
    }
    key.wall = std::min(key.wall, t.wall);
    key.cpu = std::min(key.cpu, t.cpu);
    // Lets this redraw finish, so the next run meets just its own.
    preview.Wait();
  }
  if (key.wall < 1e98) {
    // Judged by elapsed time, since processor time would include the redraw going on alongside.
    std::printf("%-11s %9.1f %9s %9.0f  %-6s elapsed, the preview redrawing every row meanwhile\n",
                "key", key.wall * 1e3, "", 16.0, key.wall * 1e3 <= 16.0 ? "met" : "MISSED");
  }
  std::fflush(stdout);
}
