#include "app/logic/Preview.h"

#include <cmath>

#include "app/logic/WidthTable.h"

namespace {

constexpr double kFitMargin = 12.0;
constexpr double kZoomPerNotch = 1.25;

}  // namespace

TPreviewChoice ReadPreviewChoice(const TWidthTable& table) {
  TPreviewChoice c;
  c.widths = table.Widths();
  for (int row = table.FirstRow(); row <= table.LastRow(); ++row) {
    c.rows.set(static_cast<std::size_t>(row));
  }
  return c;
}

TPreview::TPreview(const TJGdata& jg) : pic_(BuildPicture(jg)) {}

void TPreview::SetChoice(const TPreviewChoice& choice) {
  style_.widths = choice.widths;
  style_.selected = choice.rows;
}

void TPreview::Fit(int w, int h) { view_.Fit(pic_.box, w, h, kFitMargin); }

void TPreview::Resize(int w, int h) { view_.Resize(w, h); }

void TPreview::Wheel(double px, double py, int delta) {
  view_.ZoomAbout(px, py, std::pow(kZoomPerNotch, delta / 120.0));
}

void TPreview::DragStart(double px, double py) {
  dragX_ = px;
  dragY_ = py;
}

void TPreview::DragTo(double px, double py) {
  view_.PanBy(px - dragX_, py - dragY_);
  dragX_ = px;
  dragY_ = py;
}

TPicStats TPreview::Paint(TPicCanvas& canvas) {
  return renderer_.Render(pic_, view_, style_, canvas);
}
