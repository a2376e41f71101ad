// TPreview: the preview window's behaviour without a toolkit. It shows the
// picture of the document beside the dialog: the chosen rows in their colour
// and at the table's widths, the rest faint; the wheel zooms about the
// pointer, dragging pans. A face forwards its events and paints through a
// canvas of its toolkit.
#pragma once

#include "app/logic/WidthTable.h"
#include "picture/PicRender.h"
#include "picture/PicView.h"
#include "picture/Picture.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfWidth.h"

// What the table says now: the widths by the OK rule, and the rows of the
// selected block (the current cell's row when nothing is selected).
struct TPreviewChoice {
  TSxfTable widths{};
  TPicRows rows;
};
TPreviewChoice ReadPreviewChoice(const TWidthTable& table);

class TPreview {
 public:
  // Builds the picture; jg must outlive the preview.
  explicit TPreview(const TJGdata& jg);

  void SetChoice(const TPreviewChoice& choice);
  // The whole drawing in a window of w x h pixels.
  void Fit(int w, int h);
  void Resize(int w, int h);
  // delta in eighths of a degree as wheels report them (120 a notch);
  // positive zooms in, about the pixel (px, py).
  void Wheel(double px, double py, int delta);
  void DragStart(double px, double py);
  void DragTo(double px, double py);

  TPicStats Paint(TPicCanvas& canvas);

  const TPicView& View() const { return view_; }
  const TPicStyle& Style() const { return style_; }
  const TPicture& Picture() const { return pic_; }

 private:
  TPicture pic_;
  TPicView view_;
  TPicStyle style_;
  TPicRenderer renderer_;
  double dragX_ = 0.0, dragY_ = 0.0;
};
