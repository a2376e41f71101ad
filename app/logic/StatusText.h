// The words of the window for what OK will do: the status line LabelM while
// the window is open, and the tooltip of a name cell.
#pragma once

#include <string>

#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

// One line: there is no transfer file, or the file has no width lines, or
// how many entities in how many colours get a new width; then, when there
// are any, that the block insertions are not written back (they do not come
// back to the drawing).
std::u16string StatusText(const TRewriteSummary& s);

// The status line when the opening stage did not read the file: there is
// none, or it cannot be read and why (reason: the system's words; for a file
// without transfer-file lines, the window's own).
std::u16string UnreadStatus(TTransferRead read, std::u16string_view reason);

// The message box of an OK that writes nothing because the file was not
// read: that nothing was changed, the file, and why.
std::u16string NothingChangedText(TTransferRead read, std::u16string_view path,
                                  std::u16string_view reason);

// The heading of the width column: "線幅", or that the file takes no width.
std::u16string WidthHeading(const TRewriteSummary& s);

// Row n's colour number and display colour.
std::u16string RowTip(int row);
