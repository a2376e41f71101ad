// The width-change job on a document: the rows of the SXF line colours,
// writing the chosen widths into their entities, and the two stages of a run
// that the window and tq58-batch share.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "transfer/AttrRules.h"
#include "transfer/FileStamp.h"
#include "transfer/JwwGaibu.h"
#include "transfer/SxfColour.h"

// Index n = 1..kSxfRows is row n of the width table (SxfRow); index 0 is
// unused.
using TSxfTable = std::array<int, kSxfRows + 1>;

// A width outside kWidthMin..kWidthMax means no change: what OK stores for a
// cell, and what the batch tool takes from a settings file.
constexpr int WidthOrNoChange(int v) { return v < kWidthMin || v > kWidthMax ? kWidthMin : v; }

// The nearer bound for a width outside kWidthMin..kWidthMax: what change-to
// writes for the value typed into its box.
constexpr int ClampWidth(int v) { return std::clamp(v, kWidthMin, kWidthMax); }

// The table's row name: "SXF 1:black" ... "SXF16:darkgray", then
// "SXF USER定義線色 17" ... "SXF USER定義線色 256".
std::u16string SxfRowName(int row);

// Sets the width of every counted entity whose colour has a width >= 0.
void ApplyWidths(TJGdata& jg, const TSxfTable& wid);

// Opening stage: reads the transfer file and resets the writer. True when the
// file was read (the run goes on with an empty document otherwise). stamp,
// when given, tells the bytes read (see ReadTransferFile).
bool OpenTransfer(TJGdata& jg, const std::u16string& fn, TFileStamp* stamp = nullptr);

// What the opening stage made of the transfer file. Only a file read whole
// that holds transfer-file lines may be written back: a run that did not
// read the selection must not tell the host to replace it.
enum class TTransferRead {
  Read,            // read whole; it holds transfer-file lines
  Missing,         // nothing at the path
  Unreadable,      // it could not be opened, or reading it failed midway (IoReason says why)
  NoTransferLines  // read, but no line in it is a transfer-file line (HoldsTransferLines)
};

// The opening stage with that judgement. The document is left as new unless
// the file was read.
TTransferRead OpenTransferChecked(TJGdata& jg, const std::u16string& fn,
                                  TFileStamp* stamp = nullptr);

// Closing stage: widths applied, "hd", every entity, the host's layer group
// and layer, saved to fn. True when the file was written.
bool CloseTransfer(TJGdata& jg, const TSxfTable& wid, const std::u16string& fn,
                   TSaveFailure onFailure);
