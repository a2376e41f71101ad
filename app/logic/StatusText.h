// The words of the window for what OK will do: the status line LabelM while
// the window is open, and the tooltip of a name cell.
#pragma once

#include <string>
#include <vector>

#include "app/logic/StatusFit.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

// The status line while the close after OK rewrites the file.
inline constexpr std::u16string_view kClosingStatus = u"SXF線色の線幅変更を行います";

// One line: there is no transfer file, or the file has no width lines, or
// how many entities in how many colours get a new width; then, when there
// are any, that the block insertions are not written back (they do not come
// back to the drawing).
std::u16string StatusText(const TRewriteSummary& s);
// The same with its shorter wording, for a status line too narrow for it:
// every figure kept.
TStatusLine StatusLine(const TRewriteSummary& s);

// The status line when the opening stage did not read the file: there is
// none, or it cannot be read and why (reason: the system's words; for a file
// without transfer-file lines, the window's own).
// The reason may be shortened at its end.
TStatusLine UnreadStatus(TTransferRead read, std::u16string_view reason);

// The message box of an OK that writes nothing because the file was not
// read: that nothing was changed, the file, and why.
std::u16string NothingChangedText(TTransferRead read, std::u16string_view path,
                                  std::u16string_view reason);

// The heading of the width column: "線幅", or that the file takes no width.
std::u16string WidthHeading(const TRewriteSummary& s);

// Row n's colour number and display colour.
std::u16string RowTip(int row);

// The status line while row is the current cell alone: its name, what OK
// sets (the width in millimetres) and what its entities carry now (now:
// WidthsNowText, empty when it has none; shortened by whole items).
TStatusLine RowStatus(int row, int width, std::u16string_view now);

// The tooltips of a width cell (its width in words), of a count cell (what
// the colour's entities carry now; empty when there are none) and of the
// width column's heading (what -1 and 0 mean).
std::u16string WidthTip(int width);
std::u16string CountTip(std::u16string_view now);
std::u16string WidthHeadingTip();

// The status line after a width table was opened: its file name and how
// many rows it changed; and after one was saved. A long name is shortened
// in its middle.
TStatusLine TableOpenedText(std::u16string_view path, int changedRows);
TStatusLine TableSavedText(std::u16string_view path);

// The longest form of every status message (seven-digit counts, a table name
// of 60 characters, a long reason, a row with many widths): what a face's
// fit check measures.
std::vector<TStatusLine> LongestStatusLines();
// The message boxes of a table that cannot be opened or saved.
std::u16string TableUnreadText(bool readable, std::u16string_view path);
std::u16string TableUnsavedText(std::u16string_view path);

// The width table's edits as the status line and the history name them:
// rows set to one text ("6 行を 35 に変更"), rows pasted, a table opened.
TStatusForm ChangedRowsWhat(int rows, std::u16string_view text);
TStatusForm PastedWhat(int rows);
TStatusForm OpenedTableWhat(std::u16string_view path);
// After an undo, or a redo, of the edit named by what.
TStatusLine UndoneText(const TStatusForm& what, bool redone);

// After copy: how many rows went to the clipboard, or that it could not be
// written. After paste: how many rows were set and how many of their texts
// OK would not take as numbers; or that the clipboard holds no text, or no
// width to use.
TStatusLine CopiedText(int rows, bool copied);
TStatusLine PastedText(int rows, int notNumbers);
TStatusLine NothingToPasteText(bool noText);
