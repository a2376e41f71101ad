#include "transfer/TallyRead.h"

#include <array>
#include <cstddef>

#include "platform/FileSystem.h"
#include "transfer/EntKinds.h"
#include "transfer/ReadTransfer.h"
#include "transfer/TransferCheck.h"

TTransferRead OpenTransferTally(TJGdata& jg, const std::u16string& fn, TSxfTally& tally,
                                TFileStamp* stamp) {
  return OpenTransferInBatches(jg, fn, tally, {}, stamp);
}

TTransferRead OpenTransferInBatches(TJGdata& jg, const std::u16string& fn, TSxfTally& tally,
                                    const std::function<void(bool)>& batch, TFileStamp* stamp) {
  tally = TSxfTally();
  // The counts of the dropped records, by kind code.
  std::array<int, kEmitters.size()> counts{};
  int orderN = 0;
  bool polyline = false;
  // A batch is a few blocks rather than one: each drop clears a chunk of
  // every kind again, however few records of the kind it held.
  constexpr int kBatch = 1 << 15;
  const auto batchRead = [&](bool atEnd) {
    if (!atEnd && jg.EntN < kBatch) return;
    tally.Add(jg);
    polyline = polyline || HasPolyline(jg);
    if (batch) batch(atEnd);
    ForEachKind([&](auto kind) {
      counts[static_cast<std::size_t>(kind.kCode)] += kind.Count(jg);
      kind.Count(jg) = 0;
      // The arrays keep their chunks, which the next batch's records reuse.
      kind.Array(jg).SetLength(0);
    });
    orderN += jg.EntN;
    jg.EntN = 0;
    jg.EntNo.SetLength(0);
    jg.t_AsRead.Clear();
  };
  // Without a batch of the caller's, nothing but the count sees the records.
  const bool read = ReadTransferFile(jg, fn, batchRead, stamp,
                                     batch ? TEntityDetail::Full : TEntityDetail::Count);
  jg.S_Init();
  if (!read) {
    tally = TSxfTally();
    return platform::NothingAt(fn) ? TTransferRead::Missing : TTransferRead::Unreadable;
  }
  ForEachKind([&](auto kind) { kind.Count(jg) = counts[static_cast<std::size_t>(kind.kCode)]; });
  jg.EntN = orderN;
  if (HoldsTransferLines(jg) || polyline) return TTransferRead::Read;
  jg.DataInit();
  jg.S_Init();
  tally = TSxfTally();
  return TTransferRead::NoTransferLines;
}
