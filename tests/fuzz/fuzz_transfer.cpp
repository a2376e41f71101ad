// Arbitrary bytes as the transfer file, through the whole run: read, tally,
// width rewrite, re-emission and save, then a second reading of what was
// saved. The batch tool's runs that drop records as they read (the tally
// alone, the rewrite written while reading) must give the same tally and
// the same bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"
#include "transfer/StreamRewrite.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"
#include "transfer/TallyRead.h"

namespace {

// Per kind 1..15: the count the document keeps beside its array.
std::array<int, 16> KindCounts(const TJGdata& jg) {
  std::array<int, 16> counts{};
  ForEachKind([&](auto kind) { counts[static_cast<std::size_t>(kind.kCode)] = kind.Count(jg); });
  return counts;
}

// The order list names every record exactly once, in each kind's own order.
void CheckOrderList(const TJGdata& jg) {
  const std::array<int, 16> counts = KindCounts(jg);
  std::array<int, 16> seen{};
  int total = 0;
  for (int k = 1; k <= 15; ++k) {
    fuzz::Check(counts[static_cast<std::size_t>(k)] >= 0, "negative entity count");
    total += counts[static_cast<std::size_t>(k)];
  }
  fuzz::Check(jg.EntN == total, "EntN differs from the sum of the kind counts");
  fuzz::Check(jg.EntNo.Length() >= static_cast<std::size_t>(jg.EntN), "EntNo shorter than EntN");
  for (int i = 0; i < jg.EntN; ++i) {
    const TJwwEntNo& e = jg.EntNo[static_cast<std::size_t>(i)];
    fuzz::Check(e.yn >= 1 && e.yn <= 15, "EntNo entry of no kind");
    int& next = seen[static_cast<std::size_t>(e.yn)];
    fuzz::Check(e.no == next, "EntNo entry out of its kind's order");
    ++next;
  }
  fuzz::Check(seen == counts, "EntNo misses records");
}

// Every entity of an SXF line colour with a width >= 0 carries that width.
template <class Rec, class AttrOf>
void CheckWidths(const TGrowArray<Rec>& arr, int count, const TSxfTable& wid, AttrOf attrOf) {
  for (int i = 0; i < count; ++i) {
    const TJwwEntAttr& a = attrOf(arr[static_cast<std::size_t>(i)]);
    const int n = a.Col - 100;
    if (n >= 1 && n <= kSxfRows && wid[static_cast<std::size_t>(n)] >= 0) {
      if (a.Wid != wid[static_cast<std::size_t>(n)]) {
        std::fprintf(stderr, "record %d of its kind, colour %d: width %d, chosen %d\n", i, a.Col,
                     a.Wid, wid[static_cast<std::size_t>(n)]);
        fuzz::Fail("width not applied");
      }
    }
  }
}

void CheckAllWidths(const TJGdata& jg, const TSxfTable& wid) {
  const auto own = [](const auto& r) -> const TJwwEntAttr& { return r.att; };
  CheckWidths(jg.EntLine, jg.EntLineN, wid, own);
  CheckWidths(jg.EntCirc, jg.EntCircN, wid, own);
  CheckWidths(jg.EntArc, jg.EntArcN, wid, own);
  CheckWidths(jg.EntPnt, jg.EntPntN, wid, own);
  CheckWidths(jg.EntMark, jg.EntMarkN, wid, own);
  CheckWidths(jg.EntDim, jg.EntDimN, wid,
              [](const TJwwEntDim& d) -> const TJwwEntAttr& { return d.lin.att; });
}

// Mostly "no change" and ordinary widths, sometimes values that only a
// settings file brings.
TSxfTable WidthsFrom(const uint8_t* data, size_t size) {
  fuzz::InputRng rng(data, size);
  TSxfTable wid;
  wid.fill(-1);
  for (int n = 1; n <= kSxfRows; ++n) {
    const uint64_t r = rng.Next();
    int w = -1;
    switch (r % 8) {
      case 0:
        w = 0;
        break;
      case 1:
        w = static_cast<int>((r >> 8) % 30001);
        break;
      case 2:
        w = kWidthMax;
        break;
      case 3:
        w = static_cast<int>(r >> 33) - (1 << 30);
        break;  // any sign, any size
      default:
        break;
    }
    wid[static_cast<std::size_t>(n)] = w;
  }
  return wid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::u16string in = fuzz::ScratchFile("JWC_TEMP.TXT");
  static const std::u16string out = fuzz::ScratchFile("out.txt");
  fuzz::WriteBytes(in, data, size);

  const TSxfTable wid = WidthsFrom(data, size);
  TSxfTable expected{};
  TSxfTally whole;
  bool widthLines = false;
  bool utf8 = false;
  {
    TJGdata jg;
    fuzz::Check(OpenTransfer(jg, in), "an existing file was not read");
    CheckOrderList(jg);
    whole = TSxfTally(jg);
    const TSxfTable& before = whole.Counts();
    ApplyWidths(jg, wid);
    expected = TSxfTally(jg).Counts();
    fuzz::Check(expected == before, "the width rewrite changed the tally");
    CheckAllWidths(jg, wid);
    widthLines = jg.WidF;
    utf8 = jg.MojiCode;
    fuzz::Check(CloseTransfer(jg, wid, out, TSaveFailure::KeepTarget), "save failed");
    CheckOrderList(jg);
  }

  const std::string saved = fuzz::ReadBytes(out);
  fuzz::Check(saved.size() >= 4, "saved file too short for one line");
  fuzz::Check(saved.compare(0, 3, "\xEF\xBB\xBF") == 0 || !utf8, "UTF-8 input saved without mark");
  fuzz::Check(saved.compare(saved.size() - 2, 2, "\r\n") == 0, "last saved line has no CR LF");

  {
    TJGdata jg;
    TSxfTally tally;
    const TTransferRead read = OpenTransferTally(jg, in, tally);
    if (read == TTransferRead::Read) {
      fuzz::Check(tally.Counts() == whole.Counts(), "the tally taken while reading differs");
      for (int n = 1; n <= kSxfRows; ++n)
        fuzz::Check(tally.Widths(n) == whole.Widths(n),
                    "the widths now taken while reading differ");
    }
  }
  {
    static const std::u16string streamedOut = fuzz::ScratchFile("streamed.txt");
    TJGdata jg;
    TSxfTally tally;
    bool streamed = false;
    if (OpenTransferRewriting(jg, in, wid, streamedOut, tally, streamed) == TTransferRead::Read) {
      fuzz::Check(tally.Counts() == whole.Counts(), "the rewrite's tally differs");
      fuzz::Check(streamed ? FinishRewrite(jg, streamedOut, TSaveFailure::KeepTarget)
                           : CloseTransfer(jg, wid, streamedOut, TSaveFailure::KeepTarget),
                  "the rewrite written while reading was not saved");
      fuzz::Check(fuzz::ReadBytes(streamedOut) == saved,
                  "the rewrite written while reading differs from the whole rewrite");
    }
  }

  // The writer drops degenerate entities that the reader keeps, so saving may
  // lose entities but never adds one; what was saved once saves again
  // unchanged.
  TJGdata again;
  fuzz::Check(OpenTransfer(again, out), "the saved file was not read");
  CheckOrderList(again);
  const TSxfTable reread = TSxfTally(again).Counts();
  for (int n = 1; n <= kSxfRows; ++n) {
    const std::size_t k = static_cast<std::size_t>(n);
    if (reread[k] > expected[k]) {
      std::fprintf(stderr, "SXF colour %d: %d entities, %d after saving\n", n, expected[k],
                   reread[k]);
      fuzz::Fail("saving added entities");
    }
  }
  if (widthLines) {
    // The width command writes a width outside 0..30000 as the standard
    // width 0.
    TSxfTable written = wid;
    for (int& w : written)
      if (w > kWidthMax) w = 0;
    CheckAllWidths(again, written);
  }
  static const std::u16string out2 = fuzz::ScratchFile("out2.txt");
  fuzz::Check(CloseTransfer(again, wid, out2, TSaveFailure::KeepTarget), "second save failed");
  TJGdata third;
  fuzz::Check(OpenTransfer(third, out2), "the file saved twice was not read");
  CheckOrderList(third);
  if (TSxfTally(third).Counts() != reread)
    fuzz::Fail("a saved file lost entities when saved again");
  return 0;
}
