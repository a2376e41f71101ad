// TQtPreview: the preview window's Qt face, a top-level window beside the
// dialog. TPreview holds its behaviour; this widget forwards the events and
// paints through TQtPicCanvas.
#pragma once

#include <QWidget>

#include "app/logic/Preview.h"

class TQtPreview : public QWidget {
 public:
  // jg must outlive the window; the dialog closes it before the document goes.
  explicit TQtPreview(const TJGdata& jg, QWidget* parent = nullptr);

  // The table changed: new widths or other rows chosen. Redraws at once.
  void SetChoice(const TPreviewChoice& choice);

  TPreview& Preview() { return preview_; }
  int Paints() const { return paints_; }  // for tests: renders done

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TPreview preview_;
  bool fitted_ = false;
  int paints_ = 0;
};
