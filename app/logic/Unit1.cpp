#include "app/logic/Unit1.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "app/logic/CellText.h"
#include "app/logic/ClipText.h"
#include "app/logic/FileChanged.h"
#include "app/logic/FormLayout.h"
#include "app/logic/FormSize.h"
#include "app/logic/InUseChoice.h"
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
  TWindowRead read = ReadForWindow(*JG, TransferFile());
  read_ = read.read;
  readReason_ = std::move(read.reason);
  stamp_ = read.stamp;
  preview_ = read_ == TTransferRead::Read ? std::move(read.preview) : TRewritePreview();
  CountColors();
  model_.ShowInUseOnly(model_.InUseOnly());
  grid_.SetRows(model_.Rows());
  table_.SetWidths(JWWwid);
  ShowRows(0, model_.Rows());
  ShowGrid();
  recent_.Load(TRecentTables::FileFor(DatFile.Beside));
  UpdateStatus();
  // The picture is made on its own thread, which reads the file again once
  // the table is filled: on a busy machine the table does not wait for it.
  if (read_ == TTransferRead::Read) {
    picture_ = std::make_unique<TPreview>(TransferFile());
    MakePreview();
  }
}

void TForm1::SetStatus(const TStatusLine& line) {
  view_.SetStatusLine(line);
  TestMark("status", line.Full());
}

void TForm1::UpdateStatus() {
  const TRewriteSummary s = preview_.For(table_.Widths());
  SetStatus(read_ == TTransferRead::Read ? StatusLine(s) : UnreadStatus(read_, readReason_));
  if (model_.SetWidthHeading(WidthHeading(s))) ShowRows(0, 0);
}

void TForm1::ShowRows(int first, int last) {
  const TWriting writing(writing_);
  view_.RowsChanged(model_, first, std::min(last, model_.Rows()));
}

void TForm1::SetRow(int row, std::u16string_view text) {
  if (step_) step_->Change(row, table_.Text(row), text);
  table_.SetText(row, text);
  if (!table_.Note(row).empty()) TestMark("marked", IntToText(row));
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
  const TGridRect block = grid_.Block();
  {
    const TUndoStep step(*this, ChangedRowsWhat(block.Bottom - block.Top + 1, text));
    for (int row = block.Top; row <= block.Bottom; ++row) SetRow(model_.ColourOf(row), text);
  }
  ShowRows(block.Top, block.Bottom);
  UpdateStatus();
  TableChanged();
}

void TForm1::ShowGrid() {
  // The table's chosen rows are the grid's block, written only here: from
  // the colour of its first row to its last's, which in the view of the
  // colours in use takes in only colours with no entity besides.
  const TGridRect block = grid_.Block();
  table_.SetSelection(
      {block.Left, model_.ColourOf(block.Top), block.Right, model_.ColourOf(block.Bottom)});
  const TWriting writing(writing_);
  view_.ShowGrid(grid_);
}

void TForm1::GridMoved(const TGridRect& blockBefore, int currentBefore) {
  ShowGrid();
  if (grid_.Block() == blockBefore && grid_.Current() == currentBefore) return;
  ShowCurrentRow();
  TableChanged();
}

void TForm1::Grid(const TGridInput& in) {
  if (closed_) return;
  const bool moves =
      in.Op != TGridOp::ScrollTo && in.Op != TGridOp::ScrollBy && in.Op != TGridOp::Page;
  if (moves) EndEdit(true);
  const TGridRect before = grid_.Block();
  const int current = grid_.Current();
  grid_.Apply(in);
  GridMoved(before, current);
}

void TForm1::SelectBlock(const TGridRect& r) {
  if (closed_) return;
  const TGridRect before = grid_.Block();
  const int current = grid_.Current();
  grid_.Select(r.Top, r.Bottom);
  GridMoved(before, current);
}

void TForm1::CellEdited(int row, std::u16string_view text) {
  if (!shown_ || closed_ || writing_ || row < 1 || row > model_.Rows()) return;
  const std::u16string trimmed = TrimmedEdit(text);
  {
    const TUndoStep step(*this, ChangedRowsWhat(1, trimmed));
    SetRow(model_.ColourOf(row), trimmed);
  }
  ShowRows(row, row);
  UpdateStatus();
  TableChanged();
}

void TForm1::EditBoxEdited() {
  const std::u16string text = view_.EditText();
  const std::u16string trimmed = TrimmedEdit(text);
  if (trimmed != text) view_.SetEditText(trimmed);
}

void TForm1::JumpInUse(int step) {
  EndEdit(true);
  // From the current row, wherever the block's other end is.
  for (int row = grid_.Current() + step; row >= 1 && row <= model_.Rows(); row += step) {
    if (model_.Count(model_.ColourOf(row)) > 0) {
      Grid({TGridOp::JumpTo, row});
      return;
    }
  }
}

void TForm1::ClearSelected() { SetChosenRows(IntToText(kWidthMin)); }

void TForm1::ReportFailedSave(const TWindowRewrite& w) {
  if (w.result == TWindowWrite::Changed) {
    view_.ShowError(FileChangedText(TransferFile(), w.change));
  } else if (w.result == TWindowWrite::Failed) {
    view_.ShowError(SaveFailureText(TransferFile(), w.step, w.reason));
  }
}

void TForm1::ReportNothingChanged() {
  view_.ShowError(NothingChangedText(read_, TransferFile(), readReason_));
}

void TForm1::FormClose() {
  if (!shown_ || closed_) return;
  closed_ = true;
  // The preview's memory is not needed for the rewrite.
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
    ReportFailedSave(RewriteForWindow(TransferFile(), JWWwid, stamp_, JG->StopTest));
  }
  JG.reset();
  SaveDatFile();
}

void TForm1::Button1Click() {
  // A cell still being edited counts with the text it has now.
  CommitEditor();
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

void TForm1::Button5Click() { Grid({TGridOp::SelectAll}); }

void TForm1::Button6Click() {
  const std::u16string text = IntToText(ClampWidth(TextToInt(view_.EditText())));
  view_.SetEditText(text);
  SetChosenRows(text);
}

void TForm1::OpenWidthList() {
  if (!shown_ || closed_) return;
  const TListAt at = view_.Focus() == TFocus::EditBox ? TListAt::EditBox : TListAt::Cell;
  if (at == TListAt::Cell) EndEdit(true);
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
  EndEdit(true);
  SetChosenRows(text);
}

void TForm1::SaveTable() {
  if (!shown_ || closed_) return;
  CommitEditor();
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
  EndEdit(false);
  int changed = 0;
  {
    const TUndoStep step(*this, OpenedTableWhat(path));
    for (int row = 1; row <= kSxfRows; ++row) {
      const std::u16string text = IntToText(s.wid[static_cast<std::size_t>(row)]);
      if (table_.Text(row) == text) continue;
      SetRow(row, text);
      ++changed;
    }
  }
  if (changed > 0) ShowRows(1, model_.Rows());
  TableChanged();
  recent_.Add(path);
  UpdateStatus();
  TableChanged();
  SetStatus(TableOpenedText(path, changed));
}

TForm1::TUndoStep::TUndoStep(TForm1& form, TStatusForm what) : form_(form), outer_(!form.step_) {
  if (!outer_) return;
  form_.step_.emplace();
  form_.step_->What = std::move(what);
  form_.step_->Before = form_.SpotNow();
}

TForm1::TUndoStep::~TUndoStep() {
  if (!outer_) return;
  TWidthStep step = std::move(*form_.step_);
  form_.step_.reset();
  step.After = form_.SpotNow();
  form_.history_.Done(std::move(step));
}

void TForm1::CopyRows() {
  if (!shown_ || closed_) return;
  EndEdit(true);
  std::u16string text;
  const TGridRect block = grid_.Block();
  for (int row = block.Top; row <= block.Bottom; ++row) {
    const int colour = model_.ColourOf(row);
    AppendClipRow(text, SxfRowName(colour), model_.Count(colour), table_.Text(colour));
  }
  const bool copied = view_.SetClipboardText(text);
  SetStatus(CopiedText(block.Bottom - block.Top + 1, copied));
}

void TForm1::PasteRows() {
  if (!shown_ || closed_) return;
  EndEdit(true);
  const std::vector<std::u16string> widths = ClipWidths(view_.ClipboardText(), kSxfRows);
  const TGridRect block = grid_.Block();
  const TPastePlan plan = PlanPaste(widths, block.Top, block.Bottom, model_.Rows());
  if (plan.Texts.empty()) {
    SetStatus(NothingToPasteText(widths.empty()));
    return;
  }
  const int rows = static_cast<int>(plan.Texts.size());
  {
    const TUndoStep step(*this, PastedWhat(rows));
    for (int i = 0; i < rows; ++i) {
      SetRow(model_.ColourOf(plan.First + i), plan.Texts[static_cast<std::size_t>(i)]);
    }
    ShowRows(plan.First, plan.Last());
    // The rows pasted become the block, as in a spreadsheet.
    if (plan.First != block.Top || plan.Last() != block.Bottom) {
      grid_.Select(plan.First, plan.Last());
      ShowGrid();
    }
  }
  UpdateStatus();
  TableChanged();
  SetStatus(PastedText(rows, plan.NotNumbers));
}

void TForm1::Undo() {
  if (!shown_ || closed_) return;
  EndEdit(true);
  // A copy: what the face reports back while the step is shown must not
  // reach into the history under it.
  if (const TWidthStep* step = history_.Undo()) ApplyStep(TWidthStep(*step), false);
}

void TForm1::Redo() {
  if (!shown_ || closed_) return;
  EndEdit(true);
  if (const TWidthStep* step = history_.Redo()) ApplyStep(TWidthStep(*step), true);
}

void TForm1::ApplyStep(const TWidthStep& step, bool redo) {
  for (const TRowChange& c : step.Rows) SetRow(c.Row, redo ? c.After : c.Before);
  if (!step.Rows.empty()) ShowRows(1, model_.Rows());
  const TGridSpot& spot = redo ? step.After : step.Before;
  grid_.Select(model_.ShownRowOf(spot.Anchor), model_.ShownRowOf(spot.Current));
  ShowGrid();
  UpdateStatus();
  TableChanged();
  SetStatus(UndoneText(step.What, redo));
}

void TForm1::ToggleInUseOnly() {
  if (!shown_ || closed_) return;
  EndEdit(true);
  // The block stays on its colours, or on the rows shown next to them.
  const TGridSpot spot = SpotNow();
  model_.ShowInUseOnly(!model_.InUseOnly());
  grid_.SetRows(model_.Rows());
  grid_.Select(model_.ShownRowOf(spot.Anchor), model_.ShownRowOf(spot.Current));
  ShowRows(0, model_.Rows());
  ShowGrid();
  ShowCurrentRow();
  TableChanged();
  TestMark("inuse", IntToText(model_.Rows()));
}

void TForm1::TableChanged() {
  if (PreviewOpen()) picture_->SetChoice(ChoiceNow());
}

TPreviewChoice TForm1::ChoiceNow() const {
  TPreviewChoice c = ReadPreviewChoice(table_);
  // Digits typed into the editor show before the edit ends.
  if (editor_.Open()) {
    c.widths[static_cast<std::size_t>(model_.ColourOf(editor_.Row))] =
        ReadWidthCell(editor_.Text).Width;
  }
  return c;
}

bool TForm1::PreviewOpen() const { return previewWnd_ && previewWnd_->IsOpen(); }

void TForm1::ClosePreview() {
  if (previewWnd_) previewWnd_->Close();
}

TScreenRect TForm1::PreviewPlace() const {
  const TWindowPos at = view_.Position();
  TWindowSize size = view_.FrameSize();
  if (size.Width <= 0 || size.Height <= 0) {
    size = {layout::kClientWidth, layout::kClientHeight};
  }
  return PlacePreview({at.Left, at.Top, size.Width, size.Height}, previewWnd_->FrameExtra(),
                      view_.DpiScale(), view_.WorkAreas());
}

void TForm1::MakePreview() {
  // Made with the dialog, hidden, so that its text painter is there when
  // the faint rows are drawn ahead for the size it will likely open at.
  previewWnd_ = view_.MakePreviewWindow(*picture_);
  if (!previewWnd_) return;
  picture_->SetWindow(previewWnd_.get());
  const TScreenRect at = PreviewPlace();
  const TWindowSize extra = previewWnd_->FrameExtra();
  picture_->Prepare(at.Width - extra.Width, at.Height - extra.Height);
}

void TForm1::ShowPreview() {
  if (!picture_ || closed_) return;
  if (!previewWnd_) MakePreview();
  if (!previewWnd_) return;
  if (!picture_->Fitted()) {
    // Placed at its first show only: where the user moves it, it stays.
    // Fitted before the rows are chosen: the faint layer drawn ahead is of
    // the fitted view.
    previewWnd_->Place(PreviewPlace());
    const TWindowSize client = previewWnd_->ClientSize();
    picture_->Fit(client.Width, client.Height);
  }
  picture_->SetChoice(ChoiceNow());
  previewWnd_->Open();
}

TKeyPlace TForm1::KeyPlace() const {
  switch (view_.Focus()) {
    case TFocus::Grid:
      return editor_.Open() ? kInEditor : kInTable;
    case TFocus::EditBox:
      return kInEditBox;
    case TFocus::Button:
      return kOnButton;
    case TFocus::Other:
      break;
  }
  return kElsewhere;
}

bool TForm1::Key(TChord chord) {
  bool extend = false;
  const TCommand* c = CommandFor(*this, chord, KeyPlace(), extend);
  if (c == nullptr || c->Run == nullptr) return false;
  c->Run(*this, extend);
  return true;
}

void TForm1::KeyPress(TFormKey key) { Key(FormKeyChord(key)); }

void TForm1::StartEdit(TEditStart how, std::u16string_view typed) {
  if (!shown_ || closed_ || editor_.Open()) return;
  const int row = grid_.Current();
  editor_ = OpenEditor(how, row, table_.Text(model_.ColourOf(row)), typed);
  if (!editor_.Open()) return;
  view_.ShowEditor(editor_);
  // The preview shows what is typed before the edit ends.
  TableChanged();
}

void TForm1::EditorTyped(std::u16string_view text) {
  if (!editor_.Open() || editor_.Text == text) return;
  editor_.Text = text;
  TableChanged();
}

void TForm1::CommitEditor() {
  if (editor_.Open()) CellEdited(editor_.Row, editor_.Text);
}

void TForm1::EndEdit(bool keepText) {
  if (!editor_.Open()) return;
  // The window has closed: its editor goes with it, and nothing is kept.
  if (closed_) {
    editor_ = {};
    return;
  }
  // Closed first: the face's editor hides, and what it says while it goes
  // is no more typing.
  const TCellEditor ended = std::exchange(editor_, {});
  view_.ShowEditor(editor_);
  if (keepText) CellEdited(ended.Row, ended.Text);
}

void TForm1::ApplyEditBox() {
  EditBoxEdited();
  Button6Click();
}

void TForm1::OpenDatFile() {
  TDatSettings s;
  ReadSettings(DatFile, s);
  // A screen that has gone since the last run must not hide the window.
  PlaceSavedWindow(view_, {s.left, s.top}, ReadFormSize(DatFile));
  JWWwid = s.wid;
  model_.ShowInUseOnly(ReadInUseOnly(DatFile));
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
  SaveInUseOnly(DatFile, saved.Where, model_.InUseOnly());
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
