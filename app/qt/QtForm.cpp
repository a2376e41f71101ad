#include "app/qt/QtForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/Preview.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/QtConvert.h"
#include "app/qt/WidthGrid.h"

using namespace Qt::StringLiterals;

namespace {

QRect Rect(const layout::TControl& c) { return {c.Left, c.Top, c.Width, c.Height}; }

QFrame* NewPanel(QWidget* parent, const layout::TControl& c) {
  auto* p = new QFrame(parent);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setGeometry(Rect(c));
  return p;
}

QPushButton* NewButton(QWidget* parent, const layout::TControl& c) {
  auto* b = new QPushButton(ToQString(c.Caption), parent);
  b->setGeometry(Rect(c));
  return b;
}

QLabel* NewLabel(QWidget* parent, const layout::TControl& c) {
  auto* l = new QLabel(ToQString(c.Caption), parent);
  l->setGeometry(Rect(c));
  return l;
}

}  // namespace

TQtForm::TQtForm(std::u16string exePath, QWidget* parent)
    : QDialog(parent),
      Panel2(NewPanel(this, layout::kPanel2)),
      Button1(NewButton(Panel2, layout::kButton1)),
      Button2(NewButton(Panel2, layout::kButton2)),
      Panel1(NewPanel(this, layout::kPanel1)),
      Label1(NewLabel(Panel1, layout::kLabel1)),
      StringGrid1(CreateWidthGrid(Panel1)),
      Button5(NewButton(Panel1, layout::kButton5)),
      Edit1(new QLineEdit(Panel1)),
      Button6(NewButton(Panel1, layout::kButton6)),
      Label2(NewLabel(Panel1, layout::kLabel2)),
      Label3(NewLabel(Panel1, layout::kLabel3)),
      LabelM(NewLabel(Panel1, layout::kLabelM)),
      form_(*this, std::move(exePath)) {
  setWindowTitle(ToQString(layout::kTitle));
  // A main window of fixed size: system menu, minimise and close only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(layout::kClientWidth, layout::kClientHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(layout::kBackground));
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(ToQString(layout::kFontName));
  f.setPixelSize(layout::kFontPixels);
  setFont(f);

  StringGrid1->setGeometry(Rect(layout::kStringGrid1));
  Edit1->setGeometry(Rect(layout::kEdit1));
  Edit1->setMaxLength(layout::kEdit1MaxLength);
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelM->setAlignment(Qt::AlignCenter);

  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { form_.Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { form_.Button2Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { form_.Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, [this] { form_.Button6Click(); });
  // The preview: F2, or the entry of the window's context menu (a Qt dialog
  // has no system menu of its own to add to); the tooltip names both.
  auto* preview = new QAction(u"プレビュー(&P)"_s, this);
  preview->setShortcut(Qt::Key_F2);
  preview->setShortcutContext(Qt::WindowShortcut);
  connect(preview, &QAction::triggered, this, [this] { ShowPreview(); });
  addAction(preview);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setToolTip(u"F2 または右クリックの「プレビュー」: 選択した行の線色を線幅どおりに図で表示"_s);
  // Edits and selection changes reach the logic, which tells the preview.
  connect(StringGrid1, &QTableWidget::cellChanged, this, [this] { form_.TableChanged(); });
  connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, [this] { form_.TableChanged(); });
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { form_.TableChanged(); });
  setTabOrder(StringGrid1, Button5);
  setTabOrder(Button5, Edit1);
  setTabOrder(Edit1, Button6);
  setTabOrder(Button6, Button1);
  setTabOrder(Button1, Button2);
}

TQtForm::~TQtForm() = default;

void TQtForm::ShowPreview() {
  if (!form_.JG) return;  // not shown yet, or closing
  if (!preview_) {
    preview_ = std::make_unique<TQtPreview>(*form_.JG, this);
    preview_->move(frameGeometry().right() + 8, y());
    form_.OnTableChanged = [this] {
      if (preview_ && preview_->isVisible()) preview_->SetChoice(ReadPreviewChoice(*this));
    };
  }
  preview_->SetChoice(ReadPreviewChoice(*this));
  preview_->show();
  preview_->raise();
}

void TQtForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt also sends show events on restore; those are the system's.
  if (!e->spontaneous()) {
    form_.FormShow();
    // Typing goes straight into the current cell, row 1.
    StringGrid1->setFocus(Qt::OtherFocusReason);
  }
}

void TQtForm::closeEvent(QCloseEvent* e) {
  // The preview draws the document that the close frees.
  form_.OnTableChanged = nullptr;
  preview_.reset();
  form_.FormClose();
  e->accept();
}

void TQtForm::accept() { close(); }

void TQtForm::reject() { close(); }

void TQtForm::keyPressEvent(QKeyEvent* e) {
  // Only keys that no control took arrive here. Alt+Y and Alt+N reach the
  // buttons as their access keys; an open cell editor keeps Escape for
  // itself and lets Return through, which the logic takes as the end of the
  // edit. Return and Escape with a modifier are no window keys.
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QDialog::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      form_.KeyPress(TFormKey::Return);
      break;
    case Qt::Key_Escape:
      form_.KeyPress(TFormKey::Escape);
      break;
    default:
      QDialog::keyPressEvent(e);
      return;
  }
  e->accept();
}

std::u16string TQtForm::EditText() const { return Edit1->text().toStdU16String(); }

void TQtForm::SetEditText(std::u16string_view text) { Edit1->setText(ToQString(text)); }

void TQtForm::SetLabelM(std::u16string_view text) {
  LabelM->setText(ToQString(text));
  LabelM->repaint();
}

void TQtForm::CloseWindow() { close(); }

TWindowPos TQtForm::Position() const { return {x(), y()}; }  // the frame's, as move() takes it

void TQtForm::SetPosition(const TWindowPos& pos) { move(pos.Left, pos.Top); }
