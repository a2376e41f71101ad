// tq58-batch --count: the window's opening stage and its tally, as text.
#pragma once

#include <cstdio>
#include <string>

#include "tools/BatchArgs.h"
#include "transfer/SxfWidth.h"

// The header line, then one line per row whose count is above 0: row, name,
// count and width, tab-separated, each line ended by "\n".
std::u16string FormatTally(const TSxfTable& num, const TSxfTable& wid);

// Reads args.file into jg (the opening stage), writes the tally with the
// widths to apply in UTF-8 to out, or one line naming the file and the
// reason to err. Returns the exit status.
int RunCount(const TBatchArgs& args, const TSxfTable& wid, TJGdata& jg, std::FILE* out,
             std::FILE* err);
