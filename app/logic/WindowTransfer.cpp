/*
 * Reads the transfer file into a tally and stamp, and later rewrites it only if it still matches
 * that stamp. The match is tested twice: before the second read, and again before the save is
 * finished.
 */
#include "app/logic/WindowTransfer.h"

#include <utility>

#include "platform/Utf8.h"
#include "transfer/StreamRewrite.h"
#include "transfer/TallyRead.h"

TWindowRead ReadForWindow(TJGdata& jg, const std::u16string& fn) {
  TWindowRead r;
  TSxfTally tally;
  r.read = OpenTransferTally(jg, fn, tally, &r.stamp);
  platform::Utf8Decode(jg.IoReason, r.reason);
  if (r.read == TTransferRead::Read) r.preview = TRewritePreview(jg, std::move(tally), true);
  return r;
}

TWindowRewrite RewriteForWindow(const std::u16string& fn, const TSxfTable& wid,
                                const TFileStamp& was, const std::function<bool()>& stop) {
  TWindowRewrite r;
  TFileStamp now;
  // Size and time first: a file plainly changed is not read again.
  now.taken = StampOf(fn, now.size, now.time);
  // With the old hash and byte count copied in, this first comparison can only fail on what
  // StampOf found.
  now.hash = was.hash;
  now.bytes = was.bytes;
  r.change = CompareStamps(was, now);
  if (r.change != TStampCheck::Same) {
    r.result = TWindowWrite::Changed;
    return r;
  }
  TJGdata jg;
  jg.StopTest = stop;
  TSxfTally tally;
  bool streamed = false;
  const TTransferRead read = OpenTransferRewriting(jg, fn, wid, fn, tally, streamed, &now);
  // A failed read never counts as Same: it becomes Gone when nothing is at fn, otherwise Bytes,
  // and so ends as Changed rather than Failed.
  r.change = read == TTransferRead::Read ? CompareStamps(was, now)
             : platform::NothingAt(fn)   ? TStampCheck::Gone
                                         : TStampCheck::Bytes;
  if (r.change != TStampCheck::Same) {
    // The new file made beside it goes, and the file stays as it is.
    jg.StopJwwGaibu();
    r.result = TWindowWrite::Changed;
    return r;
  }
  // The opening call sets streamed, which decides the function that finishes the save.
  const bool saved = streamed ? FinishRewrite(jg, fn, TSaveFailure::DeleteTarget)
                              : CloseTransfer(jg, wid, fn, TSaveFailure::DeleteTarget);
  if (!saved) {
    r.result = TWindowWrite::Failed;
    r.step = jg.IoWriteStep;
    platform::Utf8Decode(jg.IoSystemReason, r.reason);
  }
  return r;
}
