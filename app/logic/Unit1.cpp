#include "app/logic/Unit1.h"

#include <filesystem>
#include <utility>

#include "app/logic/CellText.h"
#include "app/logic/FormLayout.h"
#include "app/logic/FormSize.h"
#include "app/logic/PreviewPlace.h"
#include "app/logic/SaveFailure.h"
#include "app/logic/StatusText.h"
#include "app/logic/TestMarks.h"
#include "app/logic/WidthChoices.h"
#include "common/Numbers.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "transfer/DatFile.h"
#include "transfer/WidthWords.h"

TForm1::TForm1(TFormView& view, std::u16string exePath)
    : view_(view), exePath_(std::move(exePath)) {}

TForm1::~TForm1() {
  // The drawing thread must not tell a window that has gone.
  if (picture_) picture_->SetWindow(nullptr);
}

std::u16string TForm1::TransferFile() const { return AppDir + u"JWC_TEMP.TXT"; }

void TForm1::FormShow() {
  if (shown_) return;
  shown_ = true;
  const std::filesystem::path exe = platform::ToFsPath(exePath_);
  AppDir = platform::FromFsPath(exe.parent_path() / "");
  DatFile = DatPlacesFor(exePath_);
  // Hidden files that an earlier run killed during its save left behind.
  platform::RemoveStaleTempFiles(AppDir, platform::kStaleTempSeconds);
  OpenDatFile();
  SetStatus(u"");
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  JG->StopTest = StopTest;
  read_ = OpenTransferChecked(*JG, TransferFile());
  platform::Utf8Decode(JG->IoReason, readReason_);
  preview_ = read_ == TTransferRead::Read ? TRewritePreview(*JG, true) : TRewritePreview();
  CountColors();
  table_.SetWidths(JWWwid);
  {
    const TWriting writing(writing_);
    FillWidthTable(view_, JWWnum, table_);
  }
  for (int row = 1; row <= kSxfRows; ++row) {
    ShowNote(row);
    if (JWWnum[static_cast<std::size_t>(row)] > 0) {
      view_.SetCellTip(layout::kCountCol, row,
                       CountTip(WidthsNowText(preview_.Tally().Widths(row))));
    }
  }
  view_.SetCellTip(layout::kWidthCol, 0, WidthHeadingTip());
  recent_.Load(TRecentTables::FileFor(DatFile.Beside));
  UpdateStatus();
  if (read_ == TTransferRead::Read) picture_ = std::make_unique<TPreview>(*JG);
}

void TForm1::SetStatus(const TStatusLine& line) {
  view_.SetStatusLine(line);
  TestMark("status", line.Full());
}

void TForm1::UpdateStatus() {
  const TRewriteSummary s = preview_.For(table_.Widths());
  SetStatus(read_ == TTransferRead::Read ? StatusLine(s) : UnreadStatus(read_, readReason_));
  const TWriting writing(writing_);
  view_.SetCell(layout::kWidthCol, 0, WidthHeading(s));
}

void TForm1::SetRow(int row, std::u16string_view text) {
  table_.SetText(row, text);
  {
    const TWriting writing(writing_);
    view_.SetCell(layout::kWidthCol, row, text);
  }
  ShowNote(row);
}

void TForm1::ShowNote(int row) {
  const std::u16string& note = table_.Note(row);
  view_.SetCellNote(row, note);
  view_.SetCellTip(layout::kWidthCol, row, note.empty() ? WidthTip(table_.Width(row)) : note);
}

void TForm1::ShowCurrentRow() {
  const TGridRect sel = table_.Selection();
  if (read_ != TTransferRead::Read || sel.Top != sel.Bottom || sel.Top < 1 || sel.Top > kSxfRows) {
    UpdateStatus();
    return;
  }
  SetStatus(
      RowStatus(sel.Top, table_.Width(sel.Top), WidthsNowText(preview_.Tally().Widths(sel.Top))));
}

void TForm1::SetChosenRows(std::u16string_view text) {
  for (int row = table_.FirstRow(); row <= table_.LastRow(); ++row) SetRow(row, text);
  UpdateStatus();
  TableChanged();
}

void TForm1::SetSelection(const TGridRect& r) {
  table_.SetSelection(r);
  const TWriting writing(writing_);
  view_.SetSelection(r);
}

void TForm1::CellEdited(int row, std::u16string_view text) {
  if (!shown_ || closed_ || writing_ || row < 1 || row > kSxfRows) return;
  const std::u16string trimmed = TrimmedEdit(text);
  if (trimmed != text) {
    SetRow(row, trimmed);
  } else {
    table_.SetText(row, text);
    ShowNote(row);
  }
  UpdateStatus();
  TableChanged();
}

void TForm1::SelectionChanged(const TGridRect& r) {
  if (writing_ || table_.Selection() == r) return;
  table_.SetSelection(r);
  ShowCurrentRow();
  TableChanged();
}

void TForm1::EditBoxEdited() {
  const std::u16string text = view_.EditText();
  const std::u16string trimmed = TrimmedEdit(text);
  if (trimmed != text) view_.SetEditText(trimmed);
}

void TForm1::JumpInUse(int step) {
  if (view_.EditorOpen()) view_.CloseEditor(true);
  const TGridRect sel = table_.Selection();
  for (int row = (step > 0 ? sel.Bottom : sel.Top) + step; row >= 1 && row <= kSxfRows;
       row += step) {
    if (JWWnum[static_cast<std::size_t>(row)] > 0) {
      SetSelection({layout::kWidthCol, row, layout::kWidthCol, row});
      view_.ScrollToRow(row);
      ShowCurrentRow();
      TableChanged();
      return;
    }
  }
}

void TForm1::ClearSelected() { SetChosenRows(IntToText(kWidthMin)); }

void TForm1::ReportFailedSave() {
  std::u16string reason;
  platform::Utf8Decode(JG->IoSystemReason, reason);
  view_.ShowError(SaveFailureText(TransferFile(), JG->IoWriteStep, reason));
}

void TForm1::ReportNothingChanged() {
  view_.ShowError(NothingChangedText(read_, TransferFile(), readReason_));
}

void TForm1::FormClose() {
  if (!shown_ || closed_) return;
  closed_ = true;
  // The preview draws the document that the close frees.
  if (previewWnd_) previewWnd_->Close();
  if (picture_) picture_->SetWindow(nullptr);
  previewWnd_.reset();
  picture_.reset();
  // The host replaces the selection with what the file holds after the run:
  // a file that was not read must stay as the host wrote it, or be absent.
  if (OKflag && read_ != TTransferRead::Read) {
    ReportNothingChanged();
  } else if (OKflag) {
    SetStatus(kClosingStatus);
    if (!CloseTransfer(*JG, JWWwid, TransferFile(), TSaveFailure::DeleteTarget)) {
      ReportFailedSave();
    }
  }
  JG.reset();
  SaveDatFile();
}

void TForm1::Button1Click() {
  // A cell still being edited counts with the text it has now.
  if (view_.EditorOpen()) view_.CommitEditor();
  for (int row = 1; row <= kSxfRows; ++row) {
    JWWwid[static_cast<std::size_t>(row)] = table_.Width(row);
  }
  OKflag = true;
  view_.CloseWindow();
}

void TForm1::Button2Click() {
  OKflag = false;
  view_.CloseWindow();
}

void TForm1::Button5Click() {
  SetSelection({layout::kWidthCol, 1, view_.ColCount() - 1, view_.RowCount() - 1});
  // The current cell is the bottom one now; the user reads from the top.
  view_.ScrollToRow(1);
  TableChanged();
}

void TForm1::Button6Click() {
  const std::u16string text = IntToText(ClampWidth(TextToInt(view_.EditText())));
  view_.SetEditText(text);
  SetChosenRows(text);
}

void TForm1::OpenWidthList() {
  if (!shown_ || closed_) return;
  const TListAt at = view_.Focus() == TFocus::EditBox ? TListAt::EditBox : TListAt::Cell;
  if (at == TListAt::Cell && view_.EditorOpen()) view_.CloseEditor(true);
  const TGridRect sel = table_.Selection();
  int now = kWidthMin - 1;  // none of the list's
  if (at == TListAt::EditBox) {
    now = ReadWidthCell(TrimmedEdit(view_.EditText())).Width;
  } else if (sel.Top == sel.Bottom) {
    now = table_.Width(sel.Top);
  }
  std::vector<std::u16string> labels;
  int current = -1;
  for (const TWidthChoice& c : WidthChoices()) {
    if (c.Width == now) current = static_cast<int>(labels.size());
    labels.push_back(c.Label);
  }
  const int picked = view_.PickFromList(at, labels, current);
  if (picked >= 0 && picked < static_cast<int>(kWidthChoices.size())) {
    PickWidth(at, kWidthChoices[static_cast<std::size_t>(picked)]);
  }
}

void TForm1::PickWidth(TListAt at, int width) {
  if (!shown_ || closed_) return;
  const std::u16string text = IntToText(width);
  if (at == TListAt::EditBox) {
    view_.SetEditText(text);
    return;
  }
  if (view_.EditorOpen()) view_.CloseEditor(true);
  SetChosenRows(text);
}

void TForm1::SaveTable() {
  if (!shown_ || closed_) return;
  if (view_.EditorOpen()) view_.CommitEditor();
  const std::u16string path = view_.AskTableFile(true);
  if (path.empty()) return;
  if (!WriteTableFile(path, SettingsWith(table_.Widths()))) {
    view_.ShowError(TableUnsavedText(path));
    return;
  }
  recent_.Add(path);
  SetStatus(TableSavedText(path));
}

void TForm1::OpenTable() {
  if (!shown_ || closed_) return;
  const std::u16string path = view_.AskTableFile(false);
  if (!path.empty()) OpenTable(path);
}

void TForm1::OpenTable(const std::u16string& path) {
  if (!shown_ || closed_) return;
  TDatSettings s;
  const TTableRead read = ReadTableFile(path, s);
  if (read != TTableRead::Table) {
    view_.ShowError(TableUnreadText(read == TTableRead::NotATable, path));
    return;
  }
  // The table replaces what an open editor holds.
  if (view_.EditorOpen()) view_.CloseEditor(false);
  int changed = 0;
  for (int row = 1; row <= kSxfRows; ++row) {
    const std::u16string text = IntToText(s.wid[static_cast<std::size_t>(row)]);
    if (table_.Text(row) == text) continue;
    SetRow(row, text);
    ++changed;
  }
  TableChanged();
  recent_.Add(path);
  UpdateStatus();
  TableChanged();
  SetStatus(TableOpenedText(path, changed));
}

void TForm1::TableChanged() {
  if (PreviewOpen()) picture_->SetChoice(ChoiceNow());
}

TPreviewChoice TForm1::ChoiceNow() const {
  TPreviewChoice c = ReadPreviewChoice(table_);
  // Digits typed into the editor show before the edit ends.
  if (view_.EditorOpen()) {
    const TGridRect sel = table_.Selection();
    if (sel.Top == sel.Bottom && sel.Top >= 1 && sel.Top <= kSxfRows) {
      c.widths[static_cast<std::size_t>(sel.Top)] = ReadWidthCell(view_.EditorText()).Width;
    }
  }
  return c;
}

bool TForm1::PreviewOpen() const { return previewWnd_ && previewWnd_->IsOpen(); }

void TForm1::ClosePreview() {
  if (previewWnd_) previewWnd_->Close();
}

void TForm1::ShowPreview() {
  if (!picture_ || closed_) return;
  if (!previewWnd_) {
    previewWnd_ = view_.MakePreviewWindow(*picture_);
    if (!previewWnd_) return;
    picture_->SetWindow(previewWnd_.get());
    // Beside the dialog at 640 x 480 of a 96-dpi screen, or as large as fits
    // there; never smaller than a quarter of that.
    const double dpi = view_.DpiScale();
    const TWindowSize extra = previewWnd_->FrameExtra();
    const TWindowSize want{static_cast<int>(640 * dpi) + extra.Width,
                           static_cast<int>(480 * dpi) + extra.Height};
    const TWindowSize least{static_cast<int>(320 * dpi) + extra.Width,
                            static_cast<int>(240 * dpi) + extra.Height};
    const TWindowPos at = view_.Position();
    TWindowSize size = view_.FrameSize();
    if (size.Width <= 0 || size.Height <= 0) {
      size = {layout::kClientWidth, layout::kClientHeight};
    }
    previewWnd_->Place(PlacePreview({at.Left, at.Top, size.Width, size.Height}, want, least,
                                    static_cast<int>(8 * dpi), view_.WorkAreas()));
  }
  picture_->SetChoice(ChoiceNow());
  if (!picture_->Fitted()) {
    const TWindowSize client = previewWnd_->ClientSize();
    picture_->Fit(client.Width, client.Height);
  }
  previewWnd_->Open();
}

void TForm1::KeyPress(TFormKey key) {
  // Escape closes what is on top: the preview first, the dialog after.
  if (key == TFormKey::Escape && !view_.EditorOpen() && PreviewOpen()) {
    ClosePreview();
    return;
  }
  switch (KeyAction(key, view_.EditorOpen(), view_.Focus())) {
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
    case TKeyAction::ChangeTo:
      EditBoxEdited();
      Button6Click();
      break;
    case TKeyAction::NextInUse:
      JumpInUse(1);
      break;
    case TKeyAction::PrevInUse:
      JumpInUse(-1);
      break;
    case TKeyAction::ClearToNoChange:
      ClearSelected();
      break;
    case TKeyAction::WidthList:
      OpenWidthList();
      break;
    case TKeyAction::None:
      break;
  }
}

void TForm1::OpenDatFile() {
  TDatSettings s;
  ReadSettings(DatFile, s);
  // A screen that has gone since the last run must not hide the window.
  PlaceSavedWindow(view_, {s.left, s.top}, ReadFormSize(DatFile));
  JWWwid = s.wid;
}

TDatSettings TForm1::SettingsWith(const TSxfTable& wid) const {
  TDatSettings s;
  const TWindowPos pos = view_.Position();
  s.left = pos.Left;
  s.top = pos.Top;
  s.wid = wid;
  return s;
}

void TForm1::SaveDatFile() {
  const TDatSaveResult saved = SaveSettings(DatFile, SettingsWith(JWWwid));
  SaveFormSize(DatFile, saved.Where, view_.ClientSize());
  ReportSettingsSaved(saved);
}

void TForm1::ReportSettingsSaved(const TDatSaveResult& saved) {
  // Once is enough for the copy: from then on it is simply where they live.
  if (saved.Where == TDatSaved::UserFirst) {
    view_.ShowError(SettingsMovedText(DatFile, saved));
  } else if (saved.Where == TDatSaved::Lost) {
    view_.ShowError(SettingsLostText(DatFile, saved));
  }
}

void TForm1::CountColors() { JWWnum = preview_.Tally().Counts(); }
