/*
 * Draws a picture on a worker thread while the caller's thread changes the view and style. Each
 * change goes through Request, which copies both under the mutex and raises a request number; Run
 * wakes, renders without the lock and publishes the result if no newer request cancelled it. Frame
 * then hands out the last finished picture, adjusted to the present view. The caller's own view
 * and style are never touched by the worker, which sees only the copies.
 */
#include "app/logic/Preview.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <streambuf>
#include <utility>

#include "app/logic/WidthTable.h"
#include "picture/PicPlace.h"
#include "platform/FileBlocks.h"
#include "transfer/EntityDrop.h"
#include "transfer/ReadTransfer.h"

namespace {

constexpr double kFitMargin = 12.0;
constexpr double kZoomPerNotch = 1.25;

// Another stream buffer's bytes, until stop is set: then the end of the
// file, so that a reading for a preview that has gone ends at once.
class TStopBuf : public std::streambuf {
 public:
  // No buffer of its own is ever set up, so reads come through the overrides below and each of
  // them tests stop. Both the source buffer and the flag must outlive this object.
  TStopBuf(std::streambuf* from, const std::atomic<bool>& stop) : from_(from), stop_(stop) {}

 protected:
  int_type underflow() override {
    if (stop_) return traits_type::eof();
    // Looks at the next byte without taking it; uflow is the one that moves on.
    return from_->sgetc();
  }
  int_type uflow() override {
    if (stop_) return traits_type::eof();
    return from_->sbumpc();
  }
  std::streamsize xsgetn(char* s, std::streamsize n) override {
    return stop_ ? 0 : from_->sgetn(s, n);
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override {
    return from_->pubseekoff(off, dir, which);
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
    return from_->pubseekpos(pos, which);
  }

 private:
  std::streambuf* from_;
  const std::atomic<bool>& stop_;
};

}  // namespace

TPreviewChoice ReadPreviewChoice(const TWidthTable& table) {
  TPreviewChoice c;
  c.widths = table.Widths();
  // LastRow is included, and the bits are numbered by table row.
  for (int row = table.FirstRow(); row <= table.LastRow(); ++row) {
    c.rows.set(static_cast<std::size_t>(row));
  }
  return c;
}

TPreview::TPreview(const TJGdata& jg) : jg_(&jg) {
  thread_ = std::thread([this] { Run(); });
}

TPreview::TPreview(std::u16string file) : file_(std::move(file)) {
  thread_ = std::thread([this] { Run(); });
}

TPreview::~TPreview() {
  {
    // The flag is set under the mutex so that the worker cannot test it, miss the notification and
    // then sleep for good. The join must come before the members the worker uses are destroyed.
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  quit_ = true;
  latest_ = UINT64_MAX;  // a render under way gives up
  cv_.notify_all();
  thread_.join();
}

TPicture TPreview::ReadPicture() {
  TPicBuilder build(TPicPrecision::Compact);
  std::ifstream in;
  if (!platform::OpenForReading(file_, in).ok) return build.Finish();
  TStopBuf stoppable(in.rdbuf(), quit_);
  std::istream stream(&stoppable);
  TJGdata jg;
  // As tq58-batch's batches: a few blocks of the file's entities at a time.
  constexpr int kBatch = 1 << 15;
  ReadTransfer(jg, stream, file_, [&](bool atEnd) {
    // Entities pile up until there are 32768; the call at the end takes the remainder, however
    // small.
    if (!atEnd && jg.EntN < kBatch) return;
    if (!quit_) build.Add(jg, &quit_);
    DropEntities(jg);
  });
  // A preview closed meanwhile needs no picture.
  return quit_ ? TPicture() : build.Finish();
}

void TPreview::SetWindow(TPreviewWindow* window) {
  // PictureReady is called with this mutex held, so once a null window has been set here, no call
  // to the old one can still be under way or follow.
  std::lock_guard lock(mu_);
  window_ = window;
}

bool TPreview::SetChoice(const TPreviewChoice& choice) {
  // Scrolling the table or moving within the block changes nothing here.
  if (chosen_ && choice == choice_) return false;
  choice_ = choice;
  chosen_ = true;
  style_.widths = choice.widths;
  style_.selected = choice.rows;
  Request();
  return true;
}

void TPreview::Prepare(int w, int h) {
  {
    std::lock_guard lock(mu_);
    prepareW_ = w;
    prepareH_ = h;
  }
  cv_.notify_all();
}

void TPreview::Fit(int w, int h) {
  TPicBox box;
  {
    // The build began with the dialog and is done by the time anyone asks;
    // else this waits for it.
    std::unique_lock lock(mu_);
    // The box is known only after the build, so an early call blocks here.
    cv_.wait(lock, [this] { return built_; });
    box = box_;
  }
  view_.Fit(box, w, h, kFitMargin);
  fitted_ = true;
  Request();
}

void TPreview::Resize(int w, int h) {
  // A window shown at the size it was fitted to: nothing to redraw.
  if (w == view_.width && h == view_.height) return;
  view_.Resize(w, h);
  Request();
}

void TPreview::Wheel(double px, double py, int delta) {
  // No limit on the zoom until the build has set maxScale_.
  double most = HUGE_VAL;
  {
    std::lock_guard lock(mu_);
    most = maxScale_;
  }
  // One notch in (120) scales by 1.25 and one out by 0.8; a half notch of 60 gives about 1.118, so
  // two halves make one whole.
  view_.ZoomAbout(px, py, std::pow(kZoomPerNotch, delta / 120.0), most);
  Request();
}

void TPreview::DragStart(double px, double py) {
  dragX_ = px;
  dragY_ = py;
}

void TPreview::DragTo(double px, double py) {
  // Pans by the step since the last call, which is why the start point moves along below.
  view_.PanBy(px - dragX_, py - dragY_);
  dragX_ = px;
  dragY_ = py;
  Request();
}

void TPreview::Request() {
  {
    std::lock_guard lock(mu_);
    askedView_ = view_;
    askedStyle_ = style_;
    // A render holding a smaller number sees from latest_ that it is outdated, without taking the
    // mutex.
    latest_ = ++asked_;
  }
  cv_.notify_all();
}

void TPreview::Frame(const std::function<void(const TPicRaster&)>& blit) const {
  std::lock_guard lock(mu_);
  if (frames_ == 0) return;
  if (SameFrame(shownView_, view_)) {
    // A zoom or a drag is over: its pixels need not stay.
    if (placed_.Width() > 1) placed_ = {};
    blit(shown_);
    return;
  }
  PlaceFrame(shown_, shownView_, view_, style_.background, placed_);
  blit(placed_);
}

bool TPreview::Wait(int timeoutMs) const {
  std::unique_lock lock(mu_);
  // A cancelled render also raises done_, but only to its own number, which is below asked_; the
  // wait therefore goes on to the newest request.
  return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [this] { return done_ >= asked_ && frames_ > 0; });
}

void TPreview::WaitBuilt() const {
  std::unique_lock lock(mu_);
  cv_.wait(lock, [this] { return built_ && prepareW_ == 0 && !drawingAhead_; });
}

std::uint64_t TPreview::Frames() const {
  std::lock_guard lock(mu_);
  return frames_;
}

std::size_t TPreview::Bytes() const {
  std::lock_guard lock(mu_);
  return bytes_ + layersBytes_ + shown_.Bytes() + placed_.Bytes();
}

void TPreview::Run() {
  const TPicture pic =
      jg_ != nullptr ? BuildPicture(*jg_, &quit_, TPicPrecision::Compact) : ReadPicture();
  if (quit_) return;
  const TPicIndex index(pic);
  TPicLayers layers(pic, index);
  {
    std::lock_guard lock(mu_);
    built_ = true;
    box_ = pic.box;
    maxScale_ = pic.pts.MaxScale();
    bytes_ = PictureBytes(pic) + index.Bytes();
  }
  cv_.notify_all();
  for (;;) {
    TPicView view;
    TPicStyle style;
    std::uint64_t gen = 0;
    bool ahead = false;
    {
      std::unique_lock lock(mu_);
      cv_.wait(lock, [this] { return stop_ || asked_ > done_ || prepareW_ > 0; });
      if (stop_) return;
      // Once a picture is asked for, it draws whatever it needs itself.
      ahead = asked_ == 0 && prepareW_ > 0;
      drawingAhead_ = ahead;
      if (ahead) {
        view.Fit(box_, prepareW_, prepareH_, kFitMargin);
        style = askedStyle_;
        // With no row selected, the whole drawing goes into the faint layer.
        style.selected.reset();
      } else {
        view = askedView_;
        style = askedStyle_;
      }
      gen = asked_;
      // Cleared even when a real request overtook it; otherwise WaitBuilt would never return.
      prepareW_ = prepareH_ = 0;
    }
    layers.SetTextPainter(texts_);
    if (ahead) {
      layers.Update(view, style, &latest_, gen);
      {
        std::lock_guard lock(mu_);
        layersBytes_ = layers.Bytes();
        drawingAhead_ = false;
      }
      cv_.notify_all();
      continue;
    }
    // Runs unlocked, so that requests and frames need not wait for a render.
    const bool finished = layers.Update(view, style, &latest_, gen);
    {
      std::lock_guard lock(mu_);
      if (finished) {
        shown_.Resize(view.width, view.height);
        shown_.CopyFrom(layers.Pixels(), shown_.Whole());
        shownView_ = view;
        ++frames_;
      }
      layersBytes_ = layers.Bytes();
      // The number taken at the start, not asked_: if request 5 arrives while 4 is drawn, done_
      // becomes 4 and the loop goes round again at once.
      done_ = std::max(done_, gen);
      // The mutex is still held here, so PictureReady must not call back into a method that locks
      // it, such as Frame; it would deadlock.
      if (finished && window_ != nullptr) window_->PictureReady();
    }
    cv_.notify_all();
  }
}
