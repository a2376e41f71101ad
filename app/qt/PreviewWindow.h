// TQtPreview: the preview window's Qt face, a top-level window beside the
// dialog. TForm1 places, opens and closes it; TPreview makes its pictures.
// The widget forwards the mouse and blits the last picture into its backing
// store, moved and scaled to the view of the moment until the next is ready.
#pragma once

#include <QWidget>
#include <atomic>

#include "app/logic/HelpTip.h"
#include "app/logic/Preview.h"
#include "app/qt/PreviewText.h"

class TQtPreview : public QWidget, public TPreviewWindow {
 public:
  // preview must outlive the window.
  explicit TQtPreview(TPreview& preview, QWidget* parent = nullptr);

  TPreview& Preview() { return preview_; }
  int Paints() const { return paints_; }  // for tests: blits done

  // TPreviewWindow
  void Place(const TScreenRect& outer) override;
  void Open() override;
  void Close() override;
  bool IsOpen() const override;
  TWindowSize ClientSize() const override;
  TWindowSize FrameExtra() const override;
  void PictureReady() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  TPreview& preview_;
  TQtTextPainter texts_;
  int paints_ = 0;
  THelpTip help_;
};
