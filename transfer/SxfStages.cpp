#include "platform/FileSystem.h"
#include "transfer/ReadTransfer.h"
#include "transfer/SxfKinds.h"
#include "transfer/SxfWidth.h"
#include "transfer/TransferCheck.h"

void ApplyWidths(TJGdata& jg, const TSxfTable& wid) {
  ForEachSxfAttr(jg, [&wid](TJwwEntAttr& att) {
    const int n = SxfRow(att.Col);
    if (n != 0 && wid[static_cast<std::size_t>(n)] >= 0) att.Wid = wid[static_cast<std::size_t>(n)];
  });
}

bool OpenTransfer(TJGdata& jg, const std::u16string& fn, TFileStamp* stamp) {
  const bool read = stamp == nullptr ? jg.OpenTempFile(fn) : ReadTransferFile(jg, fn, {}, stamp);
  jg.S_Init();
  return read;
}

TTransferRead OpenTransferChecked(TJGdata& jg, const std::u16string& fn, TFileStamp* stamp) {
  if (!OpenTransfer(jg, fn, stamp)) {
    // Asked after the failure: a file that came meanwhile counts as unread.
    return platform::NothingAt(fn) ? TTransferRead::Missing : TTransferRead::Unreadable;
  }
  if (HoldsTransferLines(jg)) return TTransferRead::Read;
  // What was taken from four-word lines must not reach a tally or a save.
  jg.DataInit();
  jg.S_Init();
  return TTransferRead::NoTransferLines;
}

bool CloseTransfer(TJGdata& jg, const TSxfTable& wid, const std::u16string& fn,
                   TSaveFailure onFailure) {
  ApplyWidths(jg, wid);
  jg.StreamSave(fn);
  jg.SendMem(u"hd");
  // S_EntAll ends with the host's layer group and layer, so the file ends
  // with them too.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  return jg.SaveTempFile(fn, onFailure);
}
