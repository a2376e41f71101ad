#include "transfer/TallyRead.h"

#include <array>
#include <cstddef>

#include "platform/FileSystem.h"
#include "transfer/EntKinds.h"
#include "transfer/ReadTransfer.h"
#include "transfer/TransferCheck.h"

TTransferRead OpenTransferTally(TJGdata& jg, const std::u16string& fn, TSxfTally& tally) {
  tally = TSxfTally();
  // The counts of the dropped records, by kind code.
  std::array<int, kEmitters.size()> counts{};
  int orderN = 0;
  bool polyline = false;
  // Dropped every few blocks rather than every block: each drop clears a
  // chunk of every kind again, however few records of the kind it held.
  constexpr int kDropAt = 1 << 15;
  const auto drop = [&] {
    tally.Add(jg);
    polyline = polyline || HasPolyline(jg);
    ForEachKind([&](auto kind) {
      counts[static_cast<std::size_t>(kind.kCode)] += kind.Count(jg);
      kind.Count(jg) = 0;
      // The arrays keep their chunks, which the next block's records reuse.
      kind.Array(jg).SetLength(0);
    });
    orderN += jg.EntN;
    jg.EntN = 0;
    jg.EntNo.SetLength(0);
  };
  const bool read = ReadTransferFile(jg, fn, [&] {
    if (jg.EntN >= kDropAt) drop();
  });
  jg.S_Init();
  if (!read) {
    tally = TSxfTally();
    return platform::NothingAt(fn) ? TTransferRead::Missing : TTransferRead::Unreadable;
  }
  drop();
  ForEachKind([&](auto kind) { kind.Count(jg) = counts[static_cast<std::size_t>(kind.kCode)]; });
  jg.EntN = orderN;
  if (HoldsTransferLines(jg) || polyline) return TTransferRead::Read;
  jg.DataInit();
  jg.S_Init();
  tally = TSxfTally();
  return TTransferRead::NoTransferLines;
}
