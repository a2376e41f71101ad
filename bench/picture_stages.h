// The stages of tq58-bench-picture, written once for both faces: each face's
// main makes its preview window and hands over how a frame reaches its
// screen, and how a key reaches its table. Each stage is timed from the
// request to the end of that blit, as processor time of the whole process
// (both threads) and elapsed time.
//
//   build      BuildPicture and the index (they run from the dialog's show)
//   first      the first picture: fitted, row 1 chosen, the rest faint (the
//              faint rows drawn ahead, as while the dialog's table is up)
//   all        every row chosen
//   width      a width of the chosen row changed
//   rows       another row chosen
//   zoom now   a wheel notch: the last picture scaled, blitted at once
//   zoom sharp the same notch: the sharp picture made and blitted
//   pan xN     frames dragged 20 pixels apart at zoom N: mean and worst
//   memory     all the preview holds after the pans (picture, index, layers,
//              renderer grids, the last strip, the pixels shown), against
//              the file
//   key        a digit typed into the table and committed while the preview
//              redraws every row: until the cell holds the digit (elapsed)
//
//   tq58-bench-picture[.exe] [--repeat R] [--size WxH] [--png OUT] [--only pan] FILE
//
// --only pan times the pans alone (after the first picture), for a profile.
// Times are the best of R runs; the pan rows are the mean (and worst) of 30
// frames. Each line ends with its target and a verdict. --png saves the
// first picture.
#pragma once

#include <functional>
#include <string>

#include "app/logic/Preview.h"
#include "transfer/JwwGaibu.h"

struct TBenchFace {
  // Waits for the picture of the last request and blits it to the screen.
  std::function<void()> shown;
  // Blits what the preview has now, without waiting.
  std::function<void()> repaint;
  // Makes width cell `row` (0-based) of the table current (untimed); key
  // then types a digit into it and commits it, false when the cell did not
  // take it. Without key the stage is left out.
  std::function<void(int row)> keyAt;
  std::function<bool(int row)> key;
  // Writes pixels to a PNG file (--png); may be empty.
  std::function<void(const TPicRaster&, const std::string& path)> savePng;
};

class TPictureBench {
 public:
  // False, after the usage on stderr, for arguments it does not take.
  bool Parse(int argc, char** argv);
  // Reads the file and times the build; false when it cannot be read.
  bool Load();
  const TJGdata& Doc() const { return jg_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The stages through the face, from a window already on the screen.
  void Run(TPreview& preview, const TBenchFace& face);

 private:
  int repeat_ = 3;
  int width_ = 1000, height_ = 700;
  bool panOnly_ = false;
  std::string png_, file_;
  double bytes_ = 0.0;
  TJGdata jg_;
};
