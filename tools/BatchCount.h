// tq58-batch --count: the window's opening stage and its tally, as text.
#pragma once

#include <cstdio>
#include <string>

#include "tools/BatchArgs.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

// The header line, then one line per row whose count is above 0: row, name,
// count and width, tab-separated, each line ended by "\n". With changes, a
// fifth column holds the entities whose width the rewrite would change, and
// a sixth (with now) the widths they carry now, as the window says them.
std::u16string FormatTally(const TSxfTable& num, const TSxfTable& wid,
                           const TSxfTable* changes = nullptr, const TSxfTally* now = nullptr);

// The same rows as one JSON object: {"rows": [{"row", "name", "count",
// "width", "changes", "widthsNow"}...], "widthLines", "blockInsertions"};
// widthsNow maps each width the row's entities carry to how many carry it.
std::u16string FormatTallyJson(const TSxfTally& tally, const TSxfTable& wid,
                               const TRewriteSummary& summary);

// Reads args.file into jg (the opening stage) and refuses a file that holds
// no transfer-file line; writes the tally with the widths to apply in UTF-8
// to out, or one line naming the file and the reason to err. preview is
// what a rewrite would do, for the summary after it. With --count or
// --dry-run, after which nothing reads the records, jg keeps none (see
// OpenTransferTally); for a rewrite without a picture the lines are queued
// while reading, into the new file, and streamed says so (see
// OpenTransferRewriting). Returns the exit status.
int RunCount(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg, TRewritePreview& preview,
             bool& streamed, std::FILE* out, std::FILE* err);
