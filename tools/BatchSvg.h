// tq58-batch --svg: the picture of the document after the widths, as the
// preview window shows it with every row chosen.
#pragma once

#include <cstdio>

#include "tools/BatchArgs.h"
#include "transfer/SxfWidth.h"

// Writes the SVG of jg with wid to args.svg (replaced whole or not at all).
// Returns the exit status and reports a failure on err.
int RunSvg(const TBatchArgs& args, const TSxfTable& wid, const TJGdata& jg, std::FILE* err);
