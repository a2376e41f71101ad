// tq58-batch without --count: the window's closing stage, with the widths
// taken from the command line instead of the table.
#pragma once

#include <cstdio>
#include <string>

#include "tools/BatchArgs.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

// A path from the command line (UTF-8 on every system) as tq58 keeps paths.
std::u16string NativePath(const std::string& arg);

// The widths to apply: -1 for every row, then the rows of --widths (a value
// outside -1..30000 becomes -1, as the window's OK button makes it), then
// each --set in order. False, with a one-line reason, when the settings file
// cannot be read.
bool LoadWidths(const TBatchArgs& args, TSxfTable& wid, std::string& error);

// --save-widths: wid written as a settings file, with the window position
// of --widths (else the defaults). False, with a one-line reason, when it
// cannot be written; a file that was there then stays as it was.
bool SaveWidths(const TBatchArgs& args, const TSxfTable& wid, std::string& error);

// The closing stage on jg with wid, saved over args.file or to args.out;
// streamed: RunCount queued the lines already, and only the save is left.
// A failed save leaves the file there as it was. Returns the exit status;
// reports a failure, or what the rewrite did (from preview), on err.
int RunWrite(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg,
             const TRewritePreview& preview, bool streamed, std::FILE* err);
