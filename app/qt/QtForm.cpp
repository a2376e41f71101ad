#include "app/qt/QtForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/FormPlaces.h"
#include "app/logic/Preview.h"
#include "app/logic/TestMarks.h"
#include "app/logic/WidthChoices.h"
#include "app/qt/FitText.h"
#include "app/qt/PreviewWindow.h"
#include "app/qt/QtConvert.h"
#include "app/qt/TypedDigits.h"
#include "app/qt/WidthGrid.h"
#include "common/Numbers.h"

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
      form_(*this, std::move(exePath)),
      Panel2(NewPanel(this, layout::kPanel2)),
      Button1(NewButton(Panel2, layout::kButton1)),
      Button2(NewButton(Panel2, layout::kButton2)),
      Panel1(NewPanel(this, layout::kPanel1)),
      Label1(NewLabel(Panel1, layout::kLabel1)),
      StringGrid1(CreateWidthGrid(
          Panel1, form_.Model(),
          {[this](int row, std::u16string_view text) { form_.CellEdited(row, text); },
           [this](QLineEdit* editor) { EditorMade(editor); },
           [this](bool keep) { EditorClosed(keep); }})),
      Button5(NewButton(Panel1, layout::kButton5)),
      Edit1(new QLineEdit(Panel1)),
      Button6(NewButton(Panel1, layout::kButton6)),
      Label2(NewLabel(Panel1, layout::kLabel2)),
      Label3(NewLabel(Panel1, layout::kLabel3)),
      LabelM(NewLabel(Panel1, layout::kLabelM)) {
  setWindowTitle(ToQString(layout::kTitle));
  // A main window that can be enlarged by its edges, never below its
  // designed size: system menu, minimise and close only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setMinimumSize(layout::kClientWidth, layout::kClientHeight);
  resize(layout::kClientWidth, layout::kClientHeight);
  setSizeGripEnabled(false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(layout::kBackground));
  setPalette(pal);
  setAutoFillBackground(true);
  // Where Tahoma is missing, a sans of about its width rather than the
  // system's wider default, so that the table's texts fit their cells.
  QFont::insertSubstitutions(
      ToQString(layout::kFontName),
      {u"DejaVu Sans Condensed"_s, u"Liberation Sans Narrow"_s, u"Liberation Sans"_s, u"Arial"_s});
  QFont f(ToQString(layout::kFontName));
  f.setPixelSize(layout::kFontPixels);
  setFont(f);

  StringGrid1->setGeometry(Rect(layout::kStringGrid1));
  Edit1->setGeometry(Rect(layout::kEdit1));
  Edit1->setMaxLength(layout::kEdit1MaxLength);
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelM->setAlignment(Qt::AlignCenter);
  // Labels may grow up to the table's right edge; buttons keep their size.
  const int right = layout::kStringGrid1.Left + layout::kStringGrid1.Width;
  FitTexts({Label1}, right);
  FitTexts({Label2, Label3}, right);
  for (QPushButton* b : {Button1, Button2, Button5, Button6}) FitTexts({b}, b->x() + b->width());
  FitColumns(*StringGrid1, layout::kFontPixels);

  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, [this] { form_.Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { form_.Button2Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { form_.Button5Click(); });
  connect(Button6, &QPushButton::clicked, this, [this] { form_.Button6Click(); });
  // The window's menu (a Qt dialog has no system menu of its own to add
  // to); the tooltip names the preview's key and entry.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowMenu(mapToGlobal(at)); });
  setToolTip(u"Ctrl+F2 または右クリックの「プレビュー」: 選択した行の線色を線幅どおりに図で表示"_s);
  // Edits reach the logic, which keeps the table and tells the preview; the
  // current row, the block and the view are the logic's (keys, GridMouse),
  // the scroll bar and the wheel included.
  connect(StringGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!showingGrid_) form_.Grid({TGridOp::ScrollTo, value + 1});
  });
  StringGrid1->viewport()->installEventFilter(this);
  // The commands' keys while a cell is edited, before the editor's own
  // handling (an editor has the focus once the view has set it up).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    auto* editor = qobject_cast<QLineEdit*>(now);
    if (editor == nullptr || editor->parentWidget() != StringGrid1->viewport() ||
        editor->property("tq58.follows").toBool()) {
      return;
    }
    editor->setProperty("tq58.follows", true);
    editor->installEventFilter(this);
  });
  // The current width cell's drop button opens the list as Alt+Down does
  // in the table.
  AddDropButton(*StringGrid1, [this] {
    if (Focus() != TFocus::Grid) StringGrid1->setFocus(Qt::MouseFocusReason);
    form_.OpenWidthList();
  });
  ConvertWhileTyping(Edit1);
  Edit1->installEventFilter(this);
  connect(Edit1, &QLineEdit::editingFinished, this, [this] { form_.EditBoxEdited(); });
  // The commands' keys reach the logic before the table's own handling.
  StringGrid1->installEventFilter(this);
  setTabOrder(StringGrid1, Button5);
  setTabOrder(Button5, Edit1);
  setTabOrder(Edit1, Button6);
  setTabOrder(Button6, Button1);
  setTabOrder(Button1, Button2);
}

TQtForm::~TQtForm() {
  destroying_ = true;
  // The children outlive form_ and may still signal while they go (Edit1
  // loses the focus): nothing may reach the logic from here on.
  QObject::disconnect(Edit1, nullptr, this, nullptr);
  QObject::disconnect(StringGrid1, nullptr, this, nullptr);
  QObject::disconnect(qApp, nullptr, this, nullptr);
  QObject::disconnect(StringGrid1->verticalScrollBar(), nullptr, this, nullptr);
  StringGrid1->viewport()->removeEventFilter(this);
  StringGrid1->removeEventFilter(this);
  Edit1->removeEventFilter(this);
  // The grid shows the logic's model: it goes before the logic does.
  delete StringGrid1;
}

void TQtForm::EditorMade(QLineEdit* editor) {
  // The logic follows the digits as they are typed: the editor's text now,
  // as a change may report a text that the conversion of full-width digits
  // has already replaced.
  connect(editor, &QLineEdit::textChanged, this, [this, editor] {
    if (!openingEditor_ && !destroying_) form_.EditorTyped(editor->text().toStdU16String());
  });
}

std::unique_ptr<TPreviewWindow> TQtForm::MakePreviewWindow(TPreview& preview) {
  return std::make_unique<TQtPreview>(preview, this);
}

void TQtForm::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Follow();
}

void TQtForm::Follow() {
  using layout::TId;
  const TWindowSize added = layout::AddedRoom({width(), height()}, layout::kLayoutDpi);
  const auto place = [&added](TId id) {
    const layout::TBox b = layout::PlaceInPanel(id, layout::kLayoutDpi, added);
    return QRect(b.Left, b.Top, b.Width(), b.Height());
  };
  // The table, the panels and the status line take the room; the rest
  // moves, keeping the width its text was fitted to.
  const std::pair<QWidget*, TId> grow[] = {{Panel1, TId::Panel1},
                                           {Panel2, TId::Panel2},
                                           {StringGrid1, TId::StringGrid1},
                                           {LabelM, TId::LabelM}};
  for (const auto& [w, id] : grow) w->setGeometry(place(id));
  const std::pair<QWidget*, TId> move[] = {{Button1, TId::Button1}, {Button2, TId::Button2},
                                           {Label1, TId::Label1},   {Button5, TId::Button5},
                                           {Edit1, TId::Edit1},     {Button6, TId::Button6},
                                           {Label2, TId::Label2},   {Label3, TId::Label3}};
  for (const auto& [w, id] : move) w->move(place(id).topLeft());
  FitColumns(*StringGrid1, layout::kFontPixels);
  ShowStatus();
  // How many rows the table shows whole, for a test that enlarges it.
  const int rows = StringGrid1->viewport()->height() / layout::kGridRowHeight;
  if (isVisible() && rows != rowsMarked_) {
    rowsMarked_ = rows;
    TestMark("rows", IntToText(rows));
  }
}

TWindowSize TQtForm::ClientSize() const { return {width(), height()}; }

void TQtForm::SetClientSize(TWindowSize client) {
  resize(QSize(client.Width, client.Height).expandedTo(minimumSize()));
}

void TQtForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt also sends show events on restore; those are the system's.
  if (!e->spontaneous()) {
    form_.FormShow();
    // Typing goes straight into the current cell, row 1.
    StringGrid1->setFocus(Qt::OtherFocusReason);
    Follow();
  }
}

void TQtForm::closeEvent(QCloseEvent* e) {
  form_.FormClose();
  e->accept();
}

void TQtForm::accept() { close(); }

void TQtForm::reject() { close(); }

void TQtForm::keyPressEvent(QKeyEvent* e) {
  // Only keys that no control took arrive here (a focused button, nothing
  // focused). Alt+Y and Alt+N reach the buttons as their access keys.
  if (!form_.Key(ChordOf(*e))) {
    QDialog::keyPressEvent(e);
    return;
  }
  e->accept();
}

TChord TQtForm::ChordOf(const QKeyEvent& k) {
  static constexpr std::pair<int, TKey> kKeys[] = {
      {Qt::Key_Return, TKey::Return}, {Qt::Key_Enter, TKey::Return},
      {Qt::Key_Escape, TKey::Escape}, {Qt::Key_Y, TKey::Y},
      {Qt::Key_N, TKey::N},           {Qt::Key_A, TKey::A},
      {Qt::Key_Up, TKey::Up},         {Qt::Key_Down, TKey::Down},
      {Qt::Key_PageUp, TKey::PageUp}, {Qt::Key_PageDown, TKey::PageDown},
      {Qt::Key_Home, TKey::Home},     {Qt::Key_End, TKey::End},
      {Qt::Key_Delete, TKey::Delete}, {Qt::Key_Backspace, TKey::Backspace},
      {Qt::Key_F2, TKey::F2},         {Qt::Key_F4, TKey::F4},
      {Qt::Key_C, TKey::C},           {Qt::Key_V, TKey::V},
      {Qt::Key_Z, TKey::Z},           {Qt::Key_U, TKey::U},
  };
  TChord chord;
  for (const auto& [qt, key] : kKeys) {
    if (k.key() == qt) chord.Key = key;
  }
  const Qt::KeyboardModifiers mods = k.modifiers();
  if (mods & Qt::ShiftModifier) chord.Mods |= kShift;
  if (mods & Qt::ControlModifier) chord.Mods |= kCtrl;
  if (mods & Qt::AltModifier) chord.Mods |= kAlt;
  if (mods & Qt::MetaModifier) chord.Key = TKey::None;
  return chord;
}

std::u16string TQtForm::ClipboardText() const {
  return QGuiApplication::clipboard()->text().toStdU16String();
}

bool TQtForm::SetClipboardText(std::u16string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(text));
  return true;
}

std::u16string TQtForm::EditText() const { return Edit1->text().toStdU16String(); }

void TQtForm::SetEditText(std::u16string_view text) {
  Edit1->setText(ToQString(text));
  Edit1->selectAll();
}

bool TQtForm::eventFilter(QObject* watched, QEvent* e) {
  // The grid's editor still sends events while the grid is being deleted,
  // when the grid is no longer a table to ask.
  if (destroying_) return false;
  if (watched == StringGrid1->viewport()) {
    if (e->type() == QEvent::Resize) {
      form_.Grid({TGridOp::Page, StringGrid1->viewport()->height() / layout::kGridRowHeight});
      return false;
    }
    return GridMouse(e);
  }
  if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
  // The table, its open editor and the change-to box: a key that is a
  // command where the focus is runs it; the rest are the control's.
  const auto* k = static_cast<QKeyEvent*>(e);
  if (form_.Key(ChordOf(*k))) return true;
  // Tab leaves an open editor as the focus leaving it does: the edit ends
  // keeping its text, and the focus goes on from the table.
  if (watched != StringGrid1 && watched != Edit1 &&
      (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
    form_.EndEdit(true);
    focusNextPrevChild(k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier) == 0);
    return true;
  }
  // A character typed in the table starts an edit with it.
  if (watched == StringGrid1 && !k->text().isEmpty() &&
      (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0) {
    form_.StartEdit(TEditStart::Typed, k->text().toStdU16String());
    if (form_.Editor().Open()) return true;
  }
  // The view's own moves would choose rows the logic did not.
  if (watched == StringGrid1) {
    switch (k->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Left:
      case Qt::Key_Right:
        return true;
      default:
        break;
    }
    if (k->matches(QKeySequence::SelectAll)) return true;
  }
  return QDialog::eventFilter(watched, e);
}

int TQtForm::RowAtY(int y) const {
  const int h = layout::kGridRowHeight;
  const int step = y >= 0 ? y / h : -((h - 1 - y) / h);
  return form_.GridNow().Top() + step;
}

bool TQtForm::GridMouse(QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto* m = static_cast<QMouseEvent*>(e);
      StringGrid1->setFocus(Qt::MouseFocusReason);
      const QModelIndex at = StringGrid1->indexAt(m->position().toPoint());
      if (!at.isValid() || at.column() != layout::kWidthCol) return true;
      const int row = at.row() + 1;
      if (m->button() == Qt::RightButton) {
        form_.Grid({TGridOp::ContextClick, row});
        return true;
      }
      if (m->button() != Qt::LeftButton) return true;
      form_.Grid({TGridOp::Click, row, (m->modifiers() & Qt::ShiftModifier) != 0});
      if (e->type() == QEvent::MouseButtonDblClick) {
        form_.StartEdit(TEditStart::DoubleClick);
      } else {
        dragging_ = true;
      }
      return true;
    }
    case QEvent::MouseMove: {
      const auto* m = static_cast<QMouseEvent*>(e);
      if (!dragging_ || (m->buttons() & Qt::LeftButton) == 0) return false;
      // Past the top or the bottom, a row further per move.
      form_.Grid({TGridOp::Drag, RowAtY(m->position().toPoint().y())});
      return true;
    }
    case QEvent::MouseButtonRelease:
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

int TQtForm::PickFromList(TListAt at, const std::vector<std::u16string>& entries, int current) {
  QMenu list(this);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    QAction* entry = list.addAction(ToQString(entries[i]));
    // Only the width the cell or box holds now carries a mark.
    entry->setCheckable(static_cast<int>(i) == current);
    entry->setChecked(static_cast<int>(i) == current);
    entry->setData(static_cast<int>(i));
    // Down and Up move from the marked entry, as in a combo box's list.
    if (static_cast<int>(i) == current) list.setActiveAction(entry);
  }
  QPoint under;
  if (at == TListAt::EditBox) {
    under = Edit1->mapToGlobal(QPoint(0, Edit1->height()));
  } else {
    const QRect cell = StringGrid1->visualRect(StringGrid1->currentIndex());
    under = StringGrid1->viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1));
  }
  const QAction* picked = list.exec(under);
  return picked != nullptr ? picked->data().toInt() : -1;
}

std::u16string TQtForm::AskTableFile(bool save) {
  const QString given = qEnvironmentVariable("TQ58_TABLE_FILE");
  if (!given.isEmpty()) return given.toStdU16String();
  QFileDialog dialog(this, save ? u"線幅表を保存"_s : u"線幅表を開く"_s,
                     ToQString(form_.TableFolder()));
  dialog.setObjectName(u"tableFileDialog"_s);
  dialog.setNameFilters({u"線幅表 (*.tbl)"_s, u"すべてのファイル (*)"_s});
  // A name typed without its extension is a table's.
  dialog.setDefaultSuffix(u"tbl"_s);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst().toStdU16String();
}

void TQtForm::ShowMenu(const QPoint& at) {
  QMenu menu(this);
  int group = -1;
  for (const TCommand& c : Commands()) {
    if ((c.Menus & kContextMenu) == 0) continue;
    if (group >= 0 && c.Group != group) menu.addSeparator();
    group = c.Group;
    switch (c.Entries) {
      case TEntries::One: {
        QAction* entry = menu.addAction(ToQString(MenuText(c)));
        entry->setEnabled(c.Enabled == nullptr || c.Enabled(form_));
        if (c.Checked != nullptr) {
          entry->setCheckable(true);
          entry->setChecked(c.Checked(form_));
        }
        connect(entry, &QAction::triggered, this, [this, &c] { c.Run(form_, false); });
        break;
      }
      case TEntries::WidthChoices: {
        QMenu* widths = menu.addMenu(ToQString(c.Caption));
        for (const TWidthChoice& w : WidthChoices()) {
          connect(widths->addAction(ToQString(w.Label)), &QAction::triggered, this,
                  [this, width = w.Width] { form_.PickWidth(TListAt::Cell, width); });
        }
        break;
      }
      case TEntries::RecentTables: {
        int n = 0;
        for (const std::u16string& path : form_.RecentTables()) {
          connect(menu.addAction(ToQString(RecentText(++n, path))), &QAction::triggered, this,
                  [this, path] { form_.OpenTable(path); });
        }
        break;
      }
    }
  }
  menu.exec(at);
}

void TQtForm::SetLabelM(std::u16string_view text) { SetStatusLine(TStatusLine(text)); }

void TQtForm::SetStatusLine(const TStatusLine& line) {
  status_ = line;
  ShowStatus();
  LabelM->repaint();
}

void TQtForm::ShowStatus() {
  const QFont base = font();
  const int margins = LabelM->width() - LabelM->contentsRect().width();
  const TStatusFit fit =
      FitStatus(status_, LabelM->width(), base.pixelSize(), [&](std::u16string_view t, int px) {
        QFont f = base;
        f.setPixelSize(px);
        return QFontMetrics(f).horizontalAdvance(ToQString(t)) + margins;
      });
  QFont f = base;
  f.setPixelSize(fit.FontPixels);
  if (LabelM->font() != f) LabelM->setFont(f);
  // Hovering the status line says it whole, however it is shortened.
  LabelM->setToolTip(ToQString(status_.Full()));
  const QString shown = ToQString(fit.Text);
  if (LabelM->text() == shown) return;
  LabelM->setText(shown);
  TestMark("shown", fit.Text);
}

TFocus TQtForm::Focus() const {
  const QWidget* w = focusWidget();
  if (w == Edit1) return TFocus::EditBox;
  if (w == StringGrid1 || (w && StringGrid1->isAncestorOf(w))) return TFocus::Grid;
  if (qobject_cast<const QPushButton*>(w)) return TFocus::Button;
  return TFocus::Other;
}

void TQtForm::ShowError(std::u16string_view text) {
  QMessageBox::warning(this, ToQString(layout::kTitle), ToQString(text));
}

std::vector<TScreenRect> TQtForm::WorkAreas() const {
  std::vector<TScreenRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect r = s->availableGeometry();
    areas.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return areas;
}

TWindowSize TQtForm::FrameSize() const {
  // Before the window manager has framed the window, its client size.
  const QSize frame = frameGeometry().size().expandedTo(size());
  return {frame.width(), frame.height()};
}

void TQtForm::CloseWindow() { close(); }

TWindowPos TQtForm::Position() const { return {x(), y()}; }  // the frame's, as move() takes it

void TQtForm::SetPosition(const TWindowPos& pos) { move(pos.Left, pos.Top); }
