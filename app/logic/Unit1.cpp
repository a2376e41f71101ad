#include "app/logic/Unit1.h"

#include <filesystem>
#include <utility>

#include "app/logic/FormLayout.h"
#include "app/logic/WidthTable.h"
#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "transfer/DatFile.h"

TForm1::TForm1(TFormView& view, std::u16string exePath)
    : view_(view), exePath_(std::move(exePath)) {}

TForm1::~TForm1() = default;

std::u16string TForm1::TransferFile() const { return AppDir + u"JWC_TEMP.TXT"; }

void TForm1::FormShow() {
  if (shown_) return;
  shown_ = true;
  const std::filesystem::path exe = platform::ToFsPath(exePath_);
  AppDir = platform::FromFsPath(exe.parent_path() / "");
  DatFile = DatFileFor(exePath_);
  OpenDatFile();
  view_.SetLabelM(u"");
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  OpenTransfer(*JG, TransferFile());
  CountColors();
  FillWidthTable(view_, JWWnum, JWWwid);
}

void TForm1::FormClose() {
  if (!shown_ || closed_) return;
  closed_ = true;
  if (OKflag) {
    view_.SetLabelM(u"SXF線色の線幅変更を行います");
    CloseTransfer(*JG, JWWwid, TransferFile(), TSaveFailure::DeleteTarget);
  }
  JG.reset();
  SaveDatFile();
}

void TForm1::Button1Click() {
  // A cell still being edited counts with the text it has now.
  if (view_.EditorOpen()) view_.CommitEditor();
  ReadWidthTable(view_, JWWwid);
  OKflag = true;
  view_.CloseWindow();
}

void TForm1::Button2Click() {
  OKflag = false;
  view_.CloseWindow();
}

void TForm1::Button5Click() {
  view_.SetSelection({layout::kWidthCol, 1, view_.ColCount() - 1, view_.RowCount() - 1});
  TableChanged();
}

void TForm1::Button6Click() {
  const std::u16string text = IntToText(ClampWidth(TextToInt(view_.EditText())));
  view_.SetEditText(text);
  const TGridRect sel = view_.Selection();
  for (int row = sel.Top; row <= sel.Bottom; ++row) view_.SetCell(layout::kWidthCol, row, text);
  TableChanged();
}

void TForm1::TableChanged() {
  if (OnTableChanged) OnTableChanged();
}

void TForm1::KeyPress(TFormKey key) {
  switch (KeyAction(key, view_.EditorOpen())) {
    case TKeyAction::EndEdit:
      view_.CloseEditor(true);
      break;
    case TKeyAction::DropEdit:
      view_.CloseEditor(false);
      break;
    case TKeyAction::Ok:
      Button1Click();
      break;
    case TKeyAction::Cancel:
      Button2Click();
      break;
  }
}

void TForm1::OpenDatFile() {
  TDatSettings s;
  ReadDatFile(DatFile, s);  // the defaults stand when there is no file
  view_.SetPosition({s.left, s.top});
  JWWwid = s.wid;
}

void TForm1::SaveDatFile() {
  TDatSettings s;
  const TWindowPos pos = view_.Position();
  s.left = pos.Left;
  s.top = pos.Top;
  s.wid = JWWwid;
  WriteDatFile(DatFile, s);
}

// The free function of the same name does the counting.
void TForm1::CountColors() { JWWnum = TallyColors(*JG); }
