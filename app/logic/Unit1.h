// TForm1: the program's one window as logic, over a TFormView that a face
// implements. Show reads the settings and the transfer file (for its tally
// and the preview's picture, keeping no records) and fills the width table;
// every way of closing frees the document and saves the settings, and a
// close after OK rewrites the transfer file first, read again, as long as it
// is the file that was read.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/logic/Commands.h"
#include "app/logic/FormView.h"
#include "app/logic/GridState.h"
#include "app/logic/Preview.h"
#include "app/logic/RecentTables.h"
#include "app/logic/StatusFit.h"
#include "app/logic/TableModel.h"
#include "app/logic/WidthHistory.h"
#include "app/logic/WidthTable.h"
#include "app/logic/WindowTransfer.h"
#include "common/Keyboard.h"
#include "transfer/DatPlaces.h"
#include "transfer/JwwGaibu.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

class TForm1 {
 public:
  // exePath locates the transfer and settings files; the main block passes
  // the executable's own path.
  TForm1(TFormView& view, std::u16string exePath);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  std::u16string AppDir;  // the executable's directory, trailing separator included
  TDatPlaces DatFile;     // beside the executable, and the user's copy
  bool OKflag = false;
  TSxfTable JWWnum{};
  TSxfTable JWWwid{};
  // The document of the run: drawing settings, attributes and entity counts,
  // but no records (see ReadForWindow).
  std::unique_ptr<TJGdata> JG;
  // What stops the rewrite after OK, given to the document at show: the
  // Escape key held, unless the owner of the window wants another.
  std::function<bool()> StopTest = EscapePressed;

  // The face calls these from its show and close events. Each runs once, and
  // FormClose only after FormShow, however often the toolkit sends them.
  void FormShow();
  void FormClose();

  void Button1Click();  // OK
  void Button2Click();  // Cancel
  void Button5Click();  // select all
  void Button6Click();  // change to

  // A key as the face reads it: the command it is where the focus is now
  // (Commands.h) runs; false when it is none, and the face's control takes
  // the key.
  bool Key(TChord chord);
  // The window's keys by name (Return, Escape, Alt+Y, Ctrl+Down...).
  void KeyPress(TFormKey key);

  // The cell editor (CellEditor.h): opened on the current row as how opens
  // it (typed: the character typed), the text typed into it so far, and
  // closed keeping its text (an edit of its row, as CellEdited) or dropping
  // it. Nothing opens while one is open.
  void StartEdit(TEditStart how, std::u16string_view typed = {});
  void EditorTyped(std::u16string_view text);
  void EndEdit(bool keepText);
  const TCellEditor& Editor() const { return editor_; }

  // Commands' handlers besides the buttons: the change-to box's value
  // applied (Return there); the current row moved to the next (+1) or
  // previous (-1) colour in use; the block set to -1, no change.
  void ApplyEditBox();
  void JumpInUse(int step);
  void ClearSelected();

  // The table's widths or its chosen rows may have changed: the logic calls
  // it after every edit, change of the selection, select all and change to,
  // and as digits are typed into the cell editor. An open preview follows.
  void TableChanged();

  // The preview (Ctrl+F2 or the face's menu): opens beside the window, or
  // comes back with its view; it follows the table until it or the window
  // closes.
  void ShowPreview();
  bool PreviewOpen() const;
  void ClosePreview();
  TPreview* Preview() { return picture_.get(); }  // null before show and after close
  // The face tells: the user has ended an edit of width cell `row` with this
  // text, or of the change-to box; the block chosen or the current cell has
  // moved.
  void CellEdited(int row, std::u16string_view text);
  void EditBoxEdited();

  // The table's keys, clicks, wheel and scroll bar, as the face reads them:
  // the logic moves the current row, the block and the view, and the face
  // shows them (TFormView::ShowGrid). A move ends an open edit first,
  // keeping its text.
  void Grid(const TGridInput& in);
  // The block from r's top row (its anchor) to its bottom row (current).
  void SelectBlock(const TGridRect& r);
  const TGridState& GridNow() const { return grid_; }

  // The list of standard widths (Alt+Down or F4): for the change-to box
  // when it has the focus, else for the chosen rows. A pick (also from the
  // face's menu) sets the box's text, or every chosen row as change-to does.
  void OpenWidthList();
  void PickWidth(TListAt at, int width);

  // Named width tables, from the face's menus: the widths of the table saved
  // in the settings file's format, or a saved table's widths into the 256
  // cells (nothing else). The last ones used are listed, newest first.
  void SaveTable();
  void OpenTable();  // asks for the file
  void OpenTable(const std::u16string& path);
  const std::vector<std::u16string>& RecentTables() const { return recent_.Paths(); }
  // Where the face's file dialog for a table starts: the last table's folder.
  std::u16string TableFolder() const { return recent_.LastFolder(); }

  // The table's rows as in a spreadsheet (Commands.h): the chosen rows onto
  // the clipboard as text; the clipboard's widths into the block, or from
  // the current row down; every change of the width cells taken back and
  // done again, the block and current row with it, while the window is
  // open.
  void CopyRows();
  void PasteRows();
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  void Undo();
  void Redo();

  // Only the rows of the colours in use, or all again; remembered between
  // runs (app/logic/InUseChoice.h). Every command acts on the rows shown.
  bool InUseOnly() const { return model_.InUseOnly(); }
  void ToggleInUseOnly();

  // The table as the window shows it; what the preview draws.
  const TWidthTable& Table() const { return table_; }
  // What each cell of the table shows, for the face to paint.
  const TTableModel& Model() const { return model_; }
  // The document while the window is open (from show to close), or null.
  const TJGdata* Document() const { return JG.get(); }

  void OpenDatFile();
  void SaveDatFile();
  void CountColors();  // JWWnum: the preview's tally of JG

 private:
  std::u16string TransferFile() const;
  // While the logic writes to the face, what the face reports back of it is
  // no edit of the user's.
  class TWriting {
   public:
    explicit TWriting(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TWriting() { flag_ = was_; }
    TWriting(const TWriting&) = delete;
    TWriting& operator=(const TWriting&) = delete;

   private:
    bool& flag_;
    bool was_;
  };

  // Rows first..last of the table have changed: the face shows them again.
  void ShowRows(int first, int last);
  // The open editor's text into its row, the editor staying open.
  void CommitEditor();
  // One user action's changes of the width cells: kept in the history as
  // one step when the outermost of these scopes ends.
  class TUndoStep {
   public:
    TUndoStep(TForm1& form, TStatusForm what);
    ~TUndoStep();
    TUndoStep(const TUndoStep&) = delete;
    TUndoStep& operator=(const TUndoStep&) = delete;

   private:
    TForm1& form_;
    bool outer_;
  };
  // The block's ends as colour rows, whichever rows are shown.
  TGridSpot SpotNow() const {
    return {model_.ColourOf(grid_.Anchor()), model_.ColourOf(grid_.Current())};
  }
  // The step taken back (redo false) or done again, its block and current
  // row shown.
  void ApplyStep(const TWidthStep& step, bool redo);

  // Colour row's text in the table, a change of the user's action's step;
  // the caller shows the rows changed.
  void SetRow(int row, std::u16string_view text);
  // Shows the grid as grid_ holds it; after a move of the current row or
  // the block, the status line and the preview follow.
  void ShowGrid();
  void GridMoved(const TGridRect& blockBefore, int currentBefore);
  // LabelM's text, marked (whole) for an end-to-end test that waits for it.
  void SetStatus(const TStatusLine& line);
  // What the settings file and a saved table hold: the window's position
  // and these widths.
  TDatSettings SettingsWith(const TSxfTable& wid) const;
  void UpdateStatus();
  // The status line for the current cell when it is alone: the row's width
  // and what its entities carry now; else what OK will do.
  void ShowCurrentRow();
  // Every chosen row gets text, as change-to and Delete set them.
  void SetChosenRows(std::u16string_view text);
  // Where a key is pressed now: the control with the focus.
  TKeyPlace KeyPlace() const;
  void ReportFailedSave(const TWindowRewrite& w);
  // OK found nothing read to write back: say so, and write nothing.
  void ReportNothingChanged();
  // The settings went to the user's copy for the first time, or nowhere.
  void ReportSettingsSaved(const TDatSaveResult& saved);

  TPreviewChoice ChoiceNow() const;
  void MakePreview();
  TScreenRect PreviewPlace() const;  // where the preview opens

  TRewritePreview preview_;
  TTransferRead read_ = TTransferRead::Missing;
  std::u16string readReason_;  // the system's words, when read_ is Unreadable
  TFileStamp stamp_;           // the bytes read, which OK rewrites only if they are still there
  // The picture is built from show on, so that it is ready when asked for;
  // its window goes before it, and both before the document.
  std::unique_ptr<TPreview> picture_;
  std::unique_ptr<TPreviewWindow> previewWnd_;
  TWidthTable table_;
  TTableModel model_{JWWnum, table_, preview_};
  TGridState grid_{kSxfRows};
  TCellEditor editor_;
  TRecentTables recent_;
  TWidthHistory history_;
  std::optional<TWidthStep> step_;  // while a TUndoStep is open
  bool writing_ = false;            // see TWriting

  TFormView& view_;
  std::u16string exePath_;
  bool shown_ = false;
  bool closed_ = false;
};
