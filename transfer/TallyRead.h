// The opening stage of a run that only counts or rewrites (tq58-batch): the
// tally is taken a few blocks of the file at a time and the records dropped
// once counted (and written), so that the run holds a few blocks' entities
// and never the whole drawing.
#pragma once

#include <functional>
#include <string>

#include "transfer/FileStamp.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

// OpenTransferChecked with the tally of what was read in tally. The document
// keeps the drawing settings, attributes and entity counts but no entity
// records; it serves a preview (TRewritePreview with the tally), never a
// rewrite from its records. stamp, when given, tells the bytes read (see
// ReadTransferFile).
TTransferRead OpenTransferTally(TJGdata& jg, const std::u16string& fn, TSxfTally& tally,
                                TFileStamp* stamp = nullptr);

// The same, with batch(atEnd) run on each batch of records once they are
// counted and before they are dropped, with the writer's working attributes
// in force (see ReadTransfer): the last batch has atEnd true. A file that
// fails midway or holds no transfer-file line leaves the document as new.
TTransferRead OpenTransferInBatches(TJGdata& jg, const std::u16string& fn, TSxfTally& tally,
                                    const std::function<void(bool)>& batch,
                                    TFileStamp* stamp = nullptr);
