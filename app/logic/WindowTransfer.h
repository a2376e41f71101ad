// The window's transfer-file stage, as tq58-batch runs it: at show the file
// is read a batch of entities at a time for its tally, each batch dropped,
// so that the window never holds the drawing's records; after OK the file
// is read again and rewritten as tq58-batch rewrites it, but only while it
// is the file that was read.
#pragma once

#include <functional>
#include <string>

#include "platform/FileSystem.h"
#include "transfer/FileStamp.h"
#include "transfer/RewritePreview.h"
#include "transfer/SxfWidth.h"

struct TWindowRead {
  TTransferRead read = TTransferRead::Missing;
  std::u16string reason;  // the system's words, when read is Unreadable
  TRewritePreview preview;
  TFileStamp stamp;  // the bytes read
};

// The opening stage into jg, which keeps the drawing settings, attributes
// and entity counts but no records.
TWindowRead ReadForWindow(TJGdata& jg, const std::u16string& fn);

enum class TWindowWrite {
  Written,
  Failed,  // the save failed: step and reason say how
  Changed  // the file is not the one read: nothing was written
};

struct TWindowRewrite {
  TWindowWrite result = TWindowWrite::Written;
  TStampCheck change = TStampCheck::Same;  // how it changed
  platform::WriteStep step = platform::WriteStep::None;
  std::u16string reason;  // the system's words for a failed save
};

// The closing stage: fn read again and rewritten with wid, as long as its
// size, time and bytes are those of was. stop is asked as the re-emission
// asks the Escape key.
TWindowRewrite RewriteForWindow(const std::u16string& fn, const TSxfTable& wid,
                                const TFileStamp& was, const std::function<bool()>& stop);
