// TPreview: the preview's behaviour without a toolkit. It shows the picture
// of the document beside the dialog: the chosen rows in their colour and at
// the table's widths, the rest faint; the wheel zooms about the pointer,
// dragging pans. The pixels are made on a thread of its own, a newer request
// cancelling an older one, so the dialog never waits for them; the face's
// window blits the last finished picture, moved and scaled to the view of
// the moment until the next one is ready.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/logic/FormView.h"
#include "app/logic/WidthTable.h"
#include "picture/PicIndex.h"
#include "picture/PicLayers.h"
#include "picture/PicRaster.h"
#include "picture/PicView.h"
#include "picture/Picture.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfWidth.h"

// What the table says now: the widths by the OK rule, and the rows of the
// selected block (the current cell's row when nothing is selected).
struct TPreviewChoice {
  TSxfTable widths{};
  TPicRows rows;
  friend bool operator==(const TPreviewChoice&, const TPreviewChoice&) = default;
};
TPreviewChoice ReadPreviewChoice(const TWidthTable& table);

class TPreview {
 public:
  // Builds the picture on the drawing thread; jg must outlive the preview.
  explicit TPreview(const TJGdata& jg);
  // Builds the picture on the drawing thread from the transfer file, read
  // there a batch of entities at a time, each dropped once drawn: no
  // records are kept.
  explicit TPreview(std::u16string file);
  ~TPreview();
  TPreview(const TPreview&) = delete;
  TPreview& operator=(const TPreview&) = delete;

  // The window to tell when a picture is ready, and the face's writer of
  // glyphs (both may be null; set before the first request).
  void SetWindow(TPreviewWindow* window);
  void SetTextPainter(TPicTextPainter* texts) { texts_ = texts; }

  // False, and nothing redrawn, when the choice is what is shown already.
  bool SetChoice(const TPreviewChoice& choice);
  // The window the preview will likely open with, w x h pixels: once built,
  // the drawing thread fits the drawing to it and draws every row faint
  // ahead, so that the first picture needs only the chosen rows. The text
  // painter must be set first: the faint layer holds the texts' glyphs.
  void Prepare(int w, int h);
  // The whole drawing in a window of w x h pixels.
  void Fit(int w, int h);
  bool Fitted() const { return fitted_; }
  void Resize(int w, int h);
  // delta in eighths of a degree as wheels report them (120 a notch);
  // positive zooms in, about the pixel (px, py).
  void Wheel(double px, double py, int delta);
  void DragStart(double px, double py);
  void DragTo(double px, double py);

  const TPicView& View() const { return view_; }
  const TPicStyle& Style() const { return style_; }

  // Hands blit the pixels the window shows now, of the window's size: the
  // last finished picture, moved and scaled to the view of the moment until
  // the next one is ready. The drawing thread waits meanwhile. Nothing is
  // handed before the first picture.
  void Frame(const std::function<void(const TPicRaster&)>& blit) const;
  // Waits until the picture of the last request is finished (tests and the
  // benchmark); false after timeoutMs.
  bool Wait(int timeoutMs = 60000) const;
  std::uint64_t Frames() const;  // pictures finished so far
  void WaitBuilt() const;        // until the picture's build and a prepared layer are done
  // The memory the preview takes: the picture, its index, the layers and
  // every pixel buffer.
  std::size_t Bytes() const;

 private:
  void Request();
  void Run();
  // The picture of file_, made as it is read.
  TPicture ReadPicture();

  const TJGdata* jg_ = nullptr;  // the whole document, when given
  std::u16string file_;          // else the file to read
  TPreviewWindow* window_ = nullptr;
  TPicTextPainter* texts_ = nullptr;
  TPicView view_;
  TPicStyle style_;
  TPreviewChoice choice_;
  bool chosen_ = false, fitted_ = false;
  double dragX_ = 0.0, dragY_ = 0.0;

  // Shared with the drawing thread, under mu_.
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  TPicView askedView_;
  TPicStyle askedStyle_;
  std::uint64_t asked_ = 0, done_ = 0, frames_ = 0;
  bool stop_ = false;
  bool built_ = false;
  int prepareW_ = 0, prepareH_ = 0;  // Prepare's, until drawn or overtaken
  bool drawingAhead_ = false;
  TPicBox box_;
  double maxScale_ = HUGE_VAL;  // as deep as the picture's points are exact enough
  TPicRaster shown_;
  TPicView shownView_;
  mutable TPicRaster placed_;             // shown_ moved and scaled; kept while the view differs
  std::size_t bytes_ = 0;                 // the picture and its index
  std::size_t layersBytes_ = 0;           // after the last update
  std::atomic<std::uint64_t> latest_{0};  // the renders' cancel mark
  std::atomic<bool> quit_{false};         // the build's
  std::thread thread_;
};
