#include "app/qt/PreviewWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/qt/PreviewCanvas.h"

using namespace Qt::StringLiterals;

TQtPreview::TQtPreview(const TJGdata& jg, QWidget* parent)
    : QWidget(parent, Qt::Window), preview_(jg) {
  setWindowTitle(u"プレビュー - tq58"_s);
  setToolTip(
      u"ホイール: 拡大・縮小　ドラッグ: 移動\n選択した行の線色を線幅どおりに、ほかを淡く表示します"_s);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no erase first
  // The dialog keeps the keyboard: widths typed there show here at once.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(640, 480);
}

void TQtPreview::SetChoice(const TPreviewChoice& choice) {
  preview_.SetChoice(choice);
  repaint();  // at once, not when the event loop gets round to it
}

void TQtPreview::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!fitted_) {
    preview_.Fit(width(), height());
    fitted_ = true;
  }
}

void TQtPreview::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  preview_.Resize(width(), height());
}

void TQtPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  TQtPicCanvas canvas(painter);
  preview_.Paint(canvas);
  ++paints_;
}

void TQtPreview::wheelEvent(QWheelEvent* e) {
  const QPointF at = e->position();
  preview_.Wheel(at.x(), at.y(), e->angleDelta().y());
  update();
  e->accept();
}

void TQtPreview::mousePressEvent(QMouseEvent* e) {
  preview_.DragStart(e->position().x(), e->position().y());
  e->accept();
}

void TQtPreview::mouseMoveEvent(QMouseEvent* e) {
  if ((e->buttons() & (Qt::LeftButton | Qt::MiddleButton)) == 0) return;
  preview_.DragTo(e->position().x(), e->position().y());
  update();
  e->accept();
}

void TQtPreview::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();  // only this window: the run goes on
    return;
  }
  QWidget::keyPressEvent(e);
}
