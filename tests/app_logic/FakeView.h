// A face without a toolkit: it keeps what the logic shows (cells, marks,
// selection, edit box, LabelM, position) and closes the way a face does, by
// running FormClose from its close event. Like a face it copies the table's
// cells only from the rows the logic says have changed, so that a change
// the logic does not announce stays unseen here too.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/logic/FormView.h"
#include "app/logic/GridState.h"
#include "app/logic/Preview.h"
#include "app/logic/TableModel.h"
#include "app/logic/Unit1.h"

// The preview's window without a toolkit: where it was put, whether it is
// open, how often a picture was ready.
class TFakePreviewWindow : public TPreviewWindow {
 public:
  struct TLog {
    std::vector<TScreenRect> placed;
    bool open = false;
    int opens = 0, closes = 0;
    bool destroyed = false;
  };
  explicit TFakePreviewWindow(TLog& log) : log_(log) {}
  ~TFakePreviewWindow() override { log_.destroyed = true; }
  void Place(const TScreenRect& outer) override { log_.placed.push_back(outer); }
  void Open() override {
    log_.open = true;
    ++log_.opens;
  }
  void Close() override {
    log_.open = false;
    ++log_.closes;
  }
  bool IsOpen() const override { return log_.open; }
  TWindowSize ClientSize() const override {
    return log_.placed.empty()
               ? TWindowSize{640, 480}
               : TWindowSize{log_.placed.back().Width - 16, log_.placed.back().Height - 39};
  }
  TWindowSize FrameExtra() const override { return {16, 39}; }
  void PictureReady() override {}

 private:
  TLog& log_;
};

// The marks of one row as the table's cells give them.
struct TRowMark {
  static constexpr int kNoSwatch = TCell::kNoSwatch;
  bool Bold = false;
  int Swatch = TCell::kNoSwatch;  // of the name cell
  std::u16string Tip;             // of the name cell
  friend bool operator==(const TRowMark&, const TRowMark&) = default;
};

class TFakeView : public TFormView {
 public:
  static constexpr int kCols = 3;
  static constexpr int kRows = 257;

  TForm1* form = nullptr;  // set by the test, so that a close reaches FormClose
  std::array<std::array<std::u16string, kRows>, kCols> cells;
  std::array<int, kCols> colWidths{160, 160, 160};
  std::array<TRowMark, kRows> marks;
  TGridRect selection{2, 1, 2, 1};  // the current cell at show
  int currentRow = 1;               // the current row shown
  bool editorOpen = false;
  std::u16string editorText;  // the open editor's, typed or as opened
  TCellEditor editorOpened;   // the last editor the logic opened
  std::u16string edit;
  bool editSelected = false;           // the box's text selected whole
  std::vector<std::u16string> labelM;  // every caption, in order
  int closeCalls = 0;
  TWindowPos pos;
  std::function<void()> onLabelM;           // what a test looks at while LabelM is painted
  std::array<std::u16string, kRows> notes;  // the width cells' marks
  std::vector<int> scrolledTo;              // every top row shown, in order
  TFocus focus = TFocus::Grid;
  std::vector<std::u16string> errors;  // every message box, in order
  std::vector<TScreenRect> workAreas;
  TWindowSize frame{312, 380};  // the outer size at the designed client size
  TWindowSize client{304, 349};
  double dpiScale = 1.0;
  TFakePreviewWindow::TLog preview;  // of the preview's window, once made
  // The lists opened (where, entries, the one marked) and what the user
  // picks in the next one (-1: closes it).
  struct TListShown {
    TListAt at;
    std::vector<std::u16string> entries;
    int current;
  };
  std::vector<TListShown> lists;
  int pick = -1;
  std::map<std::pair<int, int>, std::u16string> tips;  // (col, row)
  std::u16string tableFile;                            // what the file dialog answers
  std::vector<bool> asked;                             // every file dialog: true to save
  int shownRows = kRows - 1;                           // the rows the table shows
  std::u16string clipboard;
  bool clipboardWorks = true;  // false: no text can be put on it

  void RowsChanged(const TTableModel& table, int first, int last) override {
    for (std::size_t col = 0; col < kCols; ++col) colWidths.at(col) = Columns()[col].Width;
    // Rows past the table's last show nothing.
    if (table.Rows() != shownRows) {
      shownRows = table.Rows();
      for (int row = shownRows + 1; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
          At(col, row).clear();
          tips.erase({col, row});
        }
        marks.at(Index(row)) = {};
        notes.at(Index(row)).clear();
      }
    }
    for (int row = first; row <= last; ++row) {
      for (int col = 0; col < kCols; ++col) {
        const TCell cell = table.Cell(col, row);
        At(col, row) = cell.Text;
        if (cell.Tip.empty()) {
          tips.erase({col, row});
        } else {
          tips[{col, row}] = cell.Tip;
        }
        if (col == 0 && row > 0) marks.at(Index(row)) = {cell.Bold, cell.Swatch, cell.Tip};
        if (col == 2 && row > 0) notes.at(Index(row)) = cell.Marked ? cell.Tip : u"";
      }
    }
  }
  void ShowGrid(const TGridState& g) override {
    selection = g.Block();
    currentRow = g.Current();
    if (scrolledTo.empty() || scrolledTo.back() != g.Top()) scrolledTo.push_back(g.Top());
  }
  void ShowEditor(const TCellEditor& e) override {
    editorOpen = e.Open();
    editorText = e.Text;
    if (e.Open()) editorOpened = e;
  }
  std::u16string EditText() const override { return edit; }
  void SetEditText(std::u16string_view text) override {
    edit = text;
    editSelected = true;
  }
  void SetLabelM(std::u16string_view text) override {
    labelM.emplace_back(text);
    if (onLabelM) onLabelM();
  }
  void CloseWindow() override {
    ++closeCalls;
    if (form) form->FormClose();
  }
  TWindowPos Position() const override { return pos; }
  void SetPosition(const TWindowPos& p) override { pos = p; }
  TFocus Focus() const override { return focus; }
  void ShowError(std::u16string_view text) override { errors.emplace_back(text); }
  std::vector<TScreenRect> WorkAreas() const override { return workAreas; }
  TWindowSize FrameSize() const override {
    return {frame.Width + static_cast<int>((client.Width - 304) * dpiScale),
            frame.Height + static_cast<int>((client.Height - 349) * dpiScale)};
  }
  TWindowSize ClientSize() const override { return client; }
  void SetClientSize(TWindowSize c) override {
    client = {std::max(c.Width, 304), std::max(c.Height, 349)};
  }
  double DpiScale() const override { return dpiScale; }
  int PickFromList(TListAt at, const std::vector<std::u16string>& entries, int current) override {
    lists.push_back({at, entries, current});
    return pick;
  }
  std::u16string AskTableFile(bool save) override {
    asked.push_back(save);
    return tableFile;
  }
  std::u16string ClipboardText() const override { return clipboard; }
  bool SetClipboardText(std::u16string_view text) override {
    if (clipboardWorks) clipboard = text;
    return clipboardWorks;
  }
  std::unique_ptr<TPreviewWindow> MakePreviewWindow(TPreview&) override {
    preview = {};
    return std::make_unique<TFakePreviewWindow>(preview);
  }

  // A cell's tooltip; empty when none was set.
  std::u16string Tip(int col, int row) const {
    const auto it = tips.find({col, row});
    return it == tips.end() ? std::u16string() : it->second;
  }

  // What the table shows.
  std::u16string Cell(int col, int row) const { return At(col, row); }

  // The user's doings, reported as a face reports them. Types text into the
  // cell at (2, row) with its editor left open:
  void Type(int row, std::u16string_view text) {
    // A click on another row ends an edit open there.
    if (form && form->Editor().Open() && form->Editor().Row != row) form->EndEdit(true);
    Select({2, row, 2, row});
    TypeHere(text);
  }
  // types text into the current cell, its first character opening the
  // editor where none is open:
  void TypeHere(std::u16string_view text) {
    if (!form) return;
    if (!editorOpen) form->StartEdit(TEditStart::Typed, text.substr(0, 1));
    editorText = text;
    form->EditorTyped(text);
  }
  // closes the open editor, keeping its text or not (Return or Escape):
  void CloseEditor(bool keepText) {
    if (form) form->EndEdit(keepText);
  }
  // ends an edit of (2, row) with text:
  void Edit(int row, std::u16string_view text) {
    if (form) form->CellEdited(row, text);
  }
  // chooses a block (or moves the current cell):
  void Select(const TGridRect& r) {
    if (form) {
      form->SelectBlock(r);
    } else {
      selection = r;
    }
  }
  // types into the change-to box, replacing its text where it is selected:
  void TypeInBox(std::u16string_view text) {
    if (editSelected) edit.clear();
    edit += text;
    editSelected = false;
  }

 private:
  static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
  std::u16string& At(int col, int row) { return cells.at(Index(col)).at(Index(row)); }
  const std::u16string& At(int col, int row) const { return cells.at(Index(col)).at(Index(row)); }
};
