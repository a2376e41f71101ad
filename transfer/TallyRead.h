// The opening stage of a run that only counts (tq58-batch --count and
// --dry-run): the tally is taken a block of the file at a time and the
// records dropped as they are counted, so that the run holds a block's
// entities and never the whole drawing.
#pragma once

#include <string>

#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

// OpenTransferChecked with the tally of what was read in tally. The document
// keeps the drawing settings, attributes and entity counts but no entity
// records; it serves a preview (TRewritePreview with the tally), never a
// rewrite.
TTransferRead OpenTransferTally(TJGdata& jg, const std::u16string& fn, TSxfTally& tally);
