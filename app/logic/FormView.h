// TFormView: what the window's logic asks of a toolkit. A face (a window in
// some toolkit) implements it and forwards its events to TForm1; the logic
// holds no toolkit type. The logic keeps the table's texts and selection
// itself: a face shows them as the table's model gives them
// (app/logic/TableModel.h) and reports the user's edits and moves, and is
// never asked for them. The grid is addressed as (column, row) with row 0
// the heading row, whatever the toolkit keeps the heading in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/logic/CellEditor.h"
#include "app/logic/StatusFit.h"

class TGridState;
class TTableModel;
class TPreview;

// A block of grid cells, corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// The window's outer top left corner in screen pixels, as the settings file
// keeps it (it may be negative on a screen left of or above the main one).
struct TWindowPos {
  int Left = 0;
  int Top = 0;
  friend bool operator==(const TWindowPos&, const TWindowPos&) = default;
};

// A screen's visible work area (without task bars), in screen pixels.
struct TScreenRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TScreenRect&, const TScreenRect&) = default;
};

// The window's outer size in pixels.
struct TWindowSize {
  int Width = 0;
  int Height = 0;
};

// The preview's window in a face. The logic places it, opens and closes it;
// the face forwards its mouse to TPreview and blits TPreview::Frame.
class TPreviewWindow {
 public:
  virtual ~TPreviewWindow() = default;
  // Outer rectangle in screen pixels.
  virtual void Place(const TScreenRect& outer) = 0;
  // Shown on top without taking the keyboard from the dialog: widths typed
  // there show here at once.
  virtual void Open() = 0;
  virtual void Close() = 0;  // hidden, kept with its view for the next open
  virtual bool IsOpen() const = 0;
  // The drawing area in pixels, and what the frame adds around it.
  virtual TWindowSize ClientSize() const = 0;
  virtual TWindowSize FrameExtra() const = 0;
  // Called on the drawing thread: a new picture is ready; the face repaints
  // on its own thread.
  virtual void PictureReady() = 0;
};

// Which kind of control has the keyboard focus.
enum class TFocus { Grid, EditBox, Button, Other };

// Where a list of widths opens: under the current width cell, or under the
// change-to box.
enum class TListAt { Cell, EditBox };

class TFormView {
 public:
  virtual ~TFormView() = default;

  // The width table: what rows first..last of table show has changed (row
  // 0: the heading row); the face asks table again for what it paints.
  // table is TForm1::Model, there from the face's start. When it shows
  // another number of rows, first is 0 and last its last row: rows past it
  // show nothing.
  virtual void RowsChanged(const TTableModel& table, int first, int last) = 0;

  // The grid's current row, block or view has changed: the face shows
  // them as grid holds them (current cell, block, top row in view).
  virtual void ShowGrid(const TGridState& grid) = 0;

  // The cell editor as the logic holds it: opened on editor.Row with its
  // text and selection, or closed (the logic has taken its text already).
  // The face's editor types and tells TForm1::EditorTyped; where the face
  // closes it by itself (the focus leaves it), it tells TForm1::EndEdit.
  virtual void ShowEditor(const TCellEditor& editor) = 0;

  // Edit1, the box that change-to reads. A text set is selected whole, so
  // that digits typed next replace it (as when Tab reaches the box).
  virtual std::u16string EditText() const = 0;
  virtual void SetEditText(std::u16string_view text) = 0;

  // LabelM's caption, painted before the call returns (the close after OK
  // shows it while the rewrite blocks the event loop).
  virtual void SetLabelM(std::u16string_view text) = 0;
  // The status line in LabelM: a face fits it to the label
  // (app/logic/StatusFit.h) with the full text as its tooltip.
  virtual void SetStatusLine(const TStatusLine& line) { SetLabelM(line.Full()); }

  // Closes the window; the face calls TForm1::FormClose from its close event.
  virtual void CloseWindow() = 0;
  virtual TWindowPos Position() const = 0;
  virtual void SetPosition(const TWindowPos& pos) = 0;

  // The operations below do nothing in a face that lacks them: the window
  // then works as before, without the help they give.

  virtual TFocus Focus() const { return TFocus::Other; }
  // A message box with the text; returns when the user has closed it.
  virtual void ShowError(std::u16string_view /*text*/) {}
  // The screens' visible work areas and the window's outer size, for
  // keeping the window on screen; no areas: the position is not checked.
  virtual std::vector<TScreenRect> WorkAreas() const { return {}; }
  virtual TWindowSize FrameSize() const { return {}; }
  // The client area in pixels at 96 DPI (a Qt face's device-independent
  // pixels), and a new size for it; a face that cannot grow keeps its
  // designed size (app/logic/FormPlaces.h).
  virtual TWindowSize ClientSize() const { return {}; }
  virtual void SetClientSize(TWindowSize /*client*/) {}
  // Pixels per pixel at 96 dots per inch on the window's screen.
  virtual double DpiScale() const { return 1.0; }
  // A popup list of entries under the place, entry `current` (or none, -1)
  // marked and highlighted, so that Down and Up move from it; returns the
  // entry picked, or -1 when the list was closed without a pick.
  virtual int PickFromList(TListAt /*at*/, const std::vector<std::u16string>& /*entries*/,
                           int /*current*/) {
    return -1;
  }
  // The system's dialog for a width table to save (or to open); the path
  // chosen, or empty when the user cancelled.
  virtual std::u16string AskTableFile(bool /*save*/) { return {}; }
  // The system clipboard's Unicode text (empty: none), and text put on it
  // (false: it could not be).
  virtual std::u16string ClipboardText() const { return {}; }
  virtual bool SetClipboardText(std::u16string_view /*text*/) { return false; }
  // The preview's window, forwarding its events to preview; none: no
  // preview in this face.
  virtual std::unique_ptr<TPreviewWindow> MakePreviewWindow(TPreview& /*preview*/) {
    return nullptr;
  }
};
