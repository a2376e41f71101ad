// The rewrite of a run whose widths are known before the file is read
// (tq58-batch): each batch of entities is tallied, given its widths and
// queued as soon as it is read, the queue streaming into the new file, so
// that neither the records nor the output are ever held whole. The bytes
// written are those of OpenTransferChecked followed by CloseTransfer.
#pragma once

#include <string>

#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

// The opening stage, with the tally in tally, and the closing stage up to
// its save into target. The queued lines depend on a few things the file says
// once (a "bz" line, the host's attributes); when one of them is read only
// after the first entities were queued, the file is read again the usual way
// (OpenTransferChecked): streamed is then false and the document holds its
// records for CloseTransfer. Nothing is queued unless the result is Read.
// jg.StopTest, when set, is asked before every hundredth entity, as S_EntAll
// asks it: once it says stop, the queued lines go and no entity is queued
// any more. stamp, when given, tells the bytes read (see ReadTransferFile).
TTransferRead OpenTransferRewriting(TJGdata& jg, const std::u16string& fn, const TSxfTable& wid,
                                    const std::u16string& target, TSxfTally& tally, bool& streamed,
                                    TFileStamp* stamp = nullptr);

// The closing stage after OpenTransferRewriting streamed: saves the queued
// lines to target. True when the file was written.
bool FinishRewrite(TJGdata& jg, const std::u16string& target, TSaveFailure onFailure);
