/*
 * Runs the width dialog from its first show to its close. FormShow loads the saved widths and the
 * transfer document, and FillTable puts counts and widths into the grid. While the window is open,
 * edits live in the grid cells alone; Button1Click copies them into JWWwid, sets OKflag and
 * closes. OK, Cancel, accept and reject all meet in closeEvent, which runs FormClose once to write
 * the transfer file if OKflag is set, free the document and save the settings.
 */
#include "app/Unit1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/WidthTable.h"
#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "transfer/DatFile.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kMoneyGreen(192, 220, 192);
constexpr int kClientWidth = 304;
constexpr int kClientHeight = 349;
constexpr int kWidthCol = 2;

QString Q(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QFrame* NewPanel(QWidget* parent, const QRect& r) {
  auto* p = new QFrame(parent);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setGeometry(r);
  return p;
}

QPushButton* NewButton(QWidget* parent, const QRect& r, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(r);
  return b;
}

QLabel* NewLabel(QWidget* parent, const QRect& r, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setGeometry(r);
  return l;
}

}  // namespace

// Initialisers run in the order the header declares the members, so each panel exists before the
// controls that take it as parent, and StringGrid1 exists before grid_ binds to it. The widgets
// all have a parent, so Qt deletes them with the form.
TForm1::TForm1(std::u16string exePath, QWidget* parent)
    : QDialog(parent),
      Panel2(NewPanel(this, {0, 308, 304, 41})),
      Button1(NewButton(Panel2, {4, 4, 85, 35}, u"ＯＫ (&Y)"_s)),
      Button2(NewButton(Panel2, {100, 4, 130, 35}, u"キャンセル (&N)"_s)),
      Panel1(NewPanel(this, {0, 0, 304, 308})),
      Label1(NewLabel(Panel1, {8, 8, 213, 16}, u"線幅設定\u3000（1/100mm単位で指定）"_s)),
      StringGrid1(CreateWidthGrid(Panel1)),
      Button5(NewButton(Panel1, {8, 255, 57, 33}, u"全選択"_s)),
      Edit1(new QLineEdit(Panel1)),
      Button6(NewButton(Panel1, {134, 255, 75, 33}, u"へ変更"_s)),
      Label2(NewLabel(Panel1, {215, 255, 79, 16}, u"※ 0：標準幅"_s)),
      Label3(NewLabel(Panel1, {215, 274, 80, 16}, u"※-1：変更無"_s)),
      LabelM(NewLabel(Panel1, {1, 291, 302, 16}, u"LabelM"_s)),
      exePath_(std::move(exePath)),
      grid_(*StringGrid1) {
  setWindowTitle(u"tq58－SXF線色の線幅変更"_s);
  // A main window of fixed size: system menu, minimise and close only.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kMoneyGreen);
  setPalette(pal);
  setAutoFillBackground(true);
  QFont f(u"Tahoma"_s);
  f.setPixelSize(13);
  setFont(f);

  StringGrid1->setGeometry(8, 24, 287, 225);
  Edit1->setGeometry(71, 255, 56, 30);
  Edit1->setMaxLength(5);
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  LabelM->setAlignment(Qt::AlignCenter);

  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
  setTabOrder(StringGrid1, Button5);
  setTabOrder(Button5, Edit1);
  setTabOrder(Edit1, Button6);
  setTabOrder(Button6, Button1);
  setTabOrder(Button1, Button2);
}

TForm1::~TForm1() = default;

std::u16string TForm1::TransferFile() const { return AppDir + u"JWC_TEMP.TXT"; }

void TForm1::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Qt also sends show events on restore; the run starts only once.
  if (!shown_ && !e->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

// The order matters: DatFile is named before OpenDatFile reads it, JG is loaded before CountColors
// goes through it, and JWWnum and JWWwid are both ready before FillTable shows them.
void TForm1::FormShow() {
  const std::filesystem::path exe = platform::ToFsPath(exePath_);
  // Appending an empty name leaves a trailing separator, which TransferFile needs because it joins
  // the file name on directly.
  AppDir = platform::FromFsPath(exe.parent_path() / "");
  DatFile = DatFileFor(exePath_);
  OpenDatFile();
  LabelM->clear();
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  OpenTransfer(*JG, TransferFile());
  CountColors();
  FillTable();
  // Typing goes straight into the current cell, row 1.
  StringGrid1->setFocus(Qt::OtherFocusReason);
}

void TForm1::closeEvent(QCloseEvent* e) {
  // A window that was never shown has loaded nothing, so it must not save. closed_ keeps a second
  // close event from running FormClose again after JG is gone.
  if (shown_ && !closed_) {
    closed_ = true;
    FormClose();
  }
  e->accept();
}

void TForm1::FormClose() {
  if (OKflag) {
    LabelM->setText(u"SXF線色の線幅変更を行います"_s);
    // Paints the message at once, since control does not return to the event loop before
    // CloseTransfer.
    LabelM->repaint();
    CloseTransfer(*JG, JWWwid, TransferFile(), TSaveFailure::DeleteTarget);
  }
  // The document is freed only after CloseTransfer has used it. The settings are saved after
  // Cancel too, with JWWwid as it was loaded.
  JG.reset();
  SaveDatFile();
}

void TForm1::accept() { close(); }

void TForm1::reject() { close(); }

void TForm1::keyPressEvent(QKeyEvent* e) {
  // Enter in an open cell editor ends the edit (the grid commits it); only
  // an Enter that no control wanted presses OK.
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && grid_.EditorOpen()) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void TForm1::FillTable() {
  grid_.SetColWidth(1, 60);
  grid_.SetColWidth(2, 50);
  grid_.SetCell(0, 0, u"SXF線色");
  grid_.SetCell(1, 0, u"要素数");
  grid_.SetCell(2, 0, u"線幅");
  for (int row = 1; row <= kSxfRows; ++row) grid_.SetCell(0, row, SxfRowName(row));
  for (int row = 1; row <= kSxfRows; ++row) {
    // Row n shows entry n of both tables; entry 0 has no row here.
    grid_.SetCell(1, row, IntToText(JWWnum[static_cast<std::size_t>(row)]));
    grid_.SetCell(2, row, IntToText(JWWwid[static_cast<std::size_t>(row)]));
  }
  MarkColorsInUse(*StringGrid1, JWWnum);
}

void TForm1::Button1Click() {
  // Cells are read from the table's items, so text still in an open editor has to be written there
  // first.
  grid_.CommitEditor();
  for (int row = 1; row <= kSxfRows; ++row) {
    int v = TextToInt(grid_.Cell(kWidthCol, row));
    // A value out of range becomes kWidthMin, not the nearest limit: with limits -1 and 30000,
    // 40000 gives -1, which means no change.
    if (v < kWidthMin || v > kWidthMax) v = kWidthMin;
    JWWwid[static_cast<std::size_t>(row)] = v;
  }
  OKflag = true;
  close();
}

void TForm1::Button2Click() {
  OKflag = false;
  close();
}

void TForm1::Button5Click() {
  // With 3 columns and 257 rows, heading included, this selects column 2, rows 1 to 256.
  grid_.SetSelection({kWidthCol, 1, grid_.ColCount() - 1, grid_.RowCount() - 1});
}

void TForm1::Button6Click() {
  // Unlike OK, this clamps to the nearest limit: 40000 becomes 30000. The box then shows the value
  // really used.
  const int v = std::clamp(TextToInt(Edit1->text().toStdU16String()), kWidthMin, kWidthMax);
  const std::u16string text = IntToText(v);
  Edit1->setText(Q(text));
  const TGridRect sel = grid_.Selection();
  // Only the width column is written, whatever columns the selection spans.
  for (int row = sel.Top; row <= sel.Bottom; ++row) grid_.SetCell(kWidthCol, row, text);
}

void TForm1::OpenDatFile() {
  TDatSettings s;
  ReadDatFile(DatFile, s);  // the defaults stand when there is no file
  move(s.left, s.top);
  JWWwid = s.wid;
}

void TForm1::SaveDatFile() {
  TDatSettings s;
  s.left = x();  // the frame's position, as move() takes it
  s.top = y();
  s.wid = JWWwid;
  WriteDatFile(DatFile, s);
}

// The leading :: picks the free function; without it the name would find this member, which takes
// no argument.
void TForm1::CountColors() { JWWnum = ::CountColors(*JG); }
