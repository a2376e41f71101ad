#include "app/qt/PreviewWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

TQtPreview::TQtPreview(TPreview& preview, QWidget* parent)
    : QWidget(parent, Qt::Window), preview_(preview) {
  setWindowTitle(u"プレビュー - tq58"_s);
  if (parent != nullptr) setWindowIcon(parent->windowIcon());
  setToolTip(
      u"ホイール: 拡大・縮小　ドラッグ: 移動　Esc: 閉じる\n選択した行の線色を線幅どおりに、ほかを淡く表示します"_s);
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted: no erase first
  // The dialog keeps the keyboard: widths typed there show here at once.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Moves without a button tell that a drag or zoom is over.
  setMouseTracking(true);
  resize(640, 480);
  preview_.SetTextPainter(&texts_);
}

void TQtPreview::Place(const TScreenRect& outer) {
  const TWindowSize extra = FrameExtra();
  setGeometry(outer.Left, outer.Top, std::max(1, outer.Width - extra.Width),
              std::max(1, outer.Height - extra.Height));
  // Where the frame goes is the window manager's; its outer corner is ours.
  move(outer.Left, outer.Top);
}

void TQtPreview::Open() {
  show();
  raise();
}

void TQtPreview::Close() { hide(); }

bool TQtPreview::IsOpen() const { return isVisible(); }

TWindowSize TQtPreview::ClientSize() const { return {width(), height()}; }

TWindowSize TQtPreview::FrameExtra() const {
  // Before the first show the frame is unknown: the dialog's is the same.
  const QWidget* w = isVisible() || parentWidget() == nullptr ? this : parentWidget();
  return {w->frameGeometry().width() - w->width(), w->frameGeometry().height() - w->height()};
}

void TQtPreview::PictureReady() {
  // From the drawing thread: the paint runs on the window's own.
  QMetaObject::invokeMethod(
      this, [this] { update(); }, Qt::QueuedConnection);
}

void TQtPreview::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (preview_.Fitted()) preview_.Resize(width(), height());
}

void TQtPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  bool drawn = false;
  preview_.Frame([&](const TPicRaster& r) {
    painter.drawImage(0, 0,
                      QImage(reinterpret_cast<const uchar*>(r.Data()), r.Width(), r.Height(),
                             static_cast<qsizetype>(r.Stride() * 4), QImage::Format_RGB32));
    drawn = true;
  });
  if (!drawn) painter.fillRect(rect(), Qt::white);
  ++paints_;
}

bool TQtPreview::event(QEvent* e) {
  // The help waits for the pointer to rest after a drag or a zoom.
  if (e->type() == QEvent::ToolTip && !help_.MayShow()) return true;
  return QWidget::event(e);
}

void TQtPreview::wheelEvent(QWheelEvent* e) {
  help_.Wheeled();
  QToolTip::hideText();
  const QPointF at = e->position();
  preview_.Wheel(at.x(), at.y(), e->angleDelta().y());
  update();  // the picture scaled now, the sharp one when it is ready
  e->accept();
}

void TQtPreview::mousePressEvent(QMouseEvent* e) {
  help_.Pressed();
  QToolTip::hideText();
  preview_.DragStart(e->position().x(), e->position().y());
  e->accept();
}

void TQtPreview::mouseMoveEvent(QMouseEvent* e) {
  help_.Moved(e->buttons() != Qt::NoButton);
  if ((e->buttons() & (Qt::LeftButton | Qt::MiddleButton)) == 0) return;
  preview_.DragTo(e->position().x(), e->position().y());
  update();
  e->accept();
}

void TQtPreview::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    hide();  // only this window: the run goes on
    return;
  }
  QWidget::keyPressEvent(e);
}
