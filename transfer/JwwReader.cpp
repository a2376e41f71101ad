// Reading a transfer file: the file's bytes, split into lines and tokens
// without decoding, and the table of rules that turn lines into settings,
// attributes and entities. Rules are tried in one fixed order; a command word
// whose token count does not fit its rule falls through to the later rules,
// and in the end to the four-token line rule.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "platform/FileBlocks.h"
#include "platform/FileSystem.h"
#include "platform/TextBytes.h"
#include "transfer/JwwLineReader.h"
#include "transfer/LineScan.h"
#include "transfer/ReadTransfer.h"

namespace {

constexpr int kAnyN = TLineTokens::kMaxTokens;

}  // namespace

// The order of recognition. Prefix rules before later rules mean that a word
// beginning with "lgn" names a group and never selects one, "cn$" lines never
// reach "cn", and "hhp" never matches "hp".
const TJwwLineReader::TRule TJwwLineReader::kRules[] = {
    {"file=", TMatch::Contains, 1, kAnyN, FileName},
    {"hk", TMatch::Exact, 2, kAnyN, Hk},
    {"hs", TMatch::Exact, 17, kAnyN, Hs},
    {"hzs", TMatch::Exact, 3, kAnyN, Hzs},
    {"hcw", TMatch::Exact, 11, kAnyN, TextKinds},
    {"hch", TMatch::Exact, 11, kAnyN, TextKinds},
    {"hcd", TMatch::Exact, 11, kAnyN, TextKinds},
    {"hcc", TMatch::Exact, 11, kAnyN, TextKinds},
    {"bz", TMatch::Exact, 1, kAnyN, Bz},
    {"hn", TMatch::Exact, 5, kAnyN, Hn},
    {"hrgb", TMatch::Exact, 9, kAnyN, Hrgb},
    {"lgn", TMatch::Prefix, 1, kAnyN, Name},
    {"lyn", TMatch::Prefix, 1, kAnyN, Name},
    {"lg", TMatch::Prefix, 1, kAnyN, Group},
    {"ly", TMatch::Prefix, 1, kAnyN, Layer},
    {"lc", TMatch::Prefix, 1, kAnyN, Colour},
    {"lt", TMatch::Prefix, 1, kAnyN, LineType},
    {"lw", TMatch::Prefix, 1, kAnyN, Width},
    {"cn$", TMatch::Prefix, 1, kAnyN, Font},
    {"cn", TMatch::Prefix, 1, kAnyN, TextKind},
    {"cc", TMatch::Prefix, 1, kAnyN, TextCode},
    {"z1", TMatch::Exact, 1, kAnyN, Bit},
    {"z2", TMatch::Exact, 1, kAnyN, Bit},
    {"z3", TMatch::Exact, 1, kAnyN, Bit},
    {"z4", TMatch::Exact, 1, kAnyN, Bit},
    {"z5", TMatch::Exact, 1, kAnyN, Bit},
    {"pn", TMatch::Prefix, 1, kAnyN, PointColour},
    {"pl", TMatch::Exact, 1, kAnyN, Polyline},
    {"msg", TMatch::Exact, 1, kAnyN, Dimension},
    {"#", TMatch::Exact, 1, kAnyN, GroupEnd},
    {"hp", TMatch::Prefix, 3, kAnyN, IndicatedPoint},
    {"hhp", TMatch::Prefix, 1, kAnyN, NextPointNo},
    {"ci", TMatch::Exact, 4, 4, Circle},
    {"ci", TMatch::Exact, 8, kAnyN, Arc},
    {"ch", TMatch::Exact, 6, kAnyN, Text},
    {"cv", TMatch::Exact, 6, kAnyN, Text},
    {"cs", TMatch::Exact, 6, kAnyN, Text},
    {"cr", TMatch::Exact, 6, kAnyN, Text},
    {"co", TMatch::Exact, 6, kAnyN, Text},
    {"cp", TMatch::Exact, 6, kAnyN, Text},
    {"ct", TMatch::Exact, 6, kAnyN, Text},
    {"ck", TMatch::Exact, 6, kAnyN, Text},
    {"cz", TMatch::Exact, 6, kAnyN, Text},
    {"c2", TMatch::Exact, 6, kAnyN, Text},
    {"pt", TMatch::Exact, 3, 3, Point},
    {"pt", TMatch::Exact, 6, kAnyN, Mark},
    {"BL", TMatch::Exact, 4, kAnyN, Block},
    {"sl", TMatch::Exact, 5, 5, Solid2},
    {"sl", TMatch::Exact, 7, 7, Solid3},
    {"sl", TMatch::Exact, 9, kAnyN, Solid4},
    {"sc", TMatch::Exact, 9, kAnyN, SolidC},
    {"se", TMatch::Exact, 9, kAnyN, SolidE},
    {"so", TMatch::Exact, 9, kAnyN, SolidO},
    {"sg", TMatch::Exact, 9, kAnyN, SolidG},
    // Any four tokens left over: a line, or the pending line of a dimension.
    {"", TMatch::Any, 4, 4, Line},
};

namespace {

// A rule's word test on the line's first eight bytes (see
// TLineTokens::WordHead), every word being that short: an exact word is a
// prefix that leaves nothing over.
struct TWordTest {
  std::uint64_t bytes = 0;
  std::uint64_t mask = 0;  // the word's own bytes
  std::size_t minSize = 0;
  std::size_t maxSize = 0;
  bool contains = false;  // looked for anywhere in the word instead
};

// The rules a line can meet, in the order of the table, by whether the line
// has an equals sign, the word's first byte and the token count: most lines
// are four numbers and meet the line rule alone. Counts from kCountRows - 1
// on share a row, as no rule tells them apart.
constexpr std::size_t kCountRows = 24;

struct TRuleIndex {
  // Rules [start[row], start[row + 1]) of `rules` are a row's.
  std::vector<std::uint16_t> start;
  std::vector<std::uint8_t> rules;
  std::vector<TWordTest> tests;
  // Per row, one more than the rule that takes every line of the row
  // without a test (a plain line of four numbers meets only that), or 0.
  std::vector<std::uint8_t> direct;

  static std::size_t Row(bool noEquals, unsigned char first, int n) {
    const auto count = std::min(static_cast<std::size_t>(n), kCountRows - 1);
    return ((noEquals ? 256u : 0u) + first) * kCountRows + count;
  }
};

template <class Rule, std::size_t N>
TRuleIndex IndexRules(const Rule (&rules)[N]) {
  static_assert(N < 256, "rule numbers are kept in bytes");
  using TMatch = decltype(rules[0].match);
  for (const Rule& r : rules) {
    if (r.word.size() > 8 || (r.maxN >= static_cast<int>(kCountRows) - 1 && r.maxN < kAnyN) ||
        r.minN >= static_cast<int>(kCountRows)) {
      throw std::logic_error("a reader rule the index cannot hold");
    }
  }
  // Each rule's rows, in the order of the table: counted, then filled.
  const auto forRows = [](const Rule& r, auto&& fn) {
    const bool anyWord = r.match == TMatch::Contains || r.match == TMatch::Any;
    const int lastCount = r.maxN == kAnyN ? static_cast<int>(kCountRows) - 1 : r.maxN;
    for (const bool noEquals : {false, true}) {
      if (noEquals && r.word.find('=') != std::string_view::npos) continue;
      for (int count = std::max(r.minN, 1); count <= lastCount; ++count) {
        if (!anyWord) {
          fn(TRuleIndex::Row(noEquals, static_cast<unsigned char>(r.word[0]), count));
          continue;
        }
        for (unsigned first = 0; first < 256; ++first) {
          fn(TRuleIndex::Row(noEquals, static_cast<unsigned char>(first), count));
        }
      }
    }
  };
  TRuleIndex index;
  std::vector<std::size_t> at(2 * 256 * kCountRows + 1, 0);
  for (const Rule& r : rules) forRows(r, [&at](std::size_t row) { ++at[row + 1]; });
  for (std::size_t row = 1; row < at.size(); ++row) at[row] += at[row - 1];
  if (at.back() > 0xFFFF) throw std::logic_error("too many reader rules to index");
  for (const std::size_t a : at) index.start.push_back(static_cast<std::uint16_t>(a));
  index.rules.resize(at.back());
  for (std::size_t k = 0; k < N; ++k) {
    forRows(rules[k],
            [&](std::size_t row) { index.rules[at[row]++] = static_cast<std::uint8_t>(k); });
  }
  for (const Rule& r : rules) {
    TWordTest t;
    t.contains = r.match == TMatch::Contains;
    t.minSize = r.match == TMatch::Any ? 0 : r.word.size();
    t.maxSize = r.match == TMatch::Exact ? r.word.size() : ~std::size_t{0};
    for (std::size_t c = r.word.size(); c-- > 0;) {
      t.bytes = t.bytes << 8 | static_cast<unsigned char>(r.word[c]);
      t.mask = t.mask << 8 | 0xFF;
    }
    if (r.match == TMatch::Any) t.bytes = t.mask = 0;
    index.tests.push_back(t);
  }
  index.direct.assign(index.start.size() - 1, 0);
  for (std::size_t row = 0; row + 1 < index.start.size(); ++row) {
    if (index.start[row] == index.start[row + 1]) continue;
    const std::uint8_t first = index.rules[index.start[row]];
    const TWordTest& t = index.tests[first];
    if (!t.contains && t.minSize == 0 && t.maxSize == ~std::size_t{0} && t.mask == 0) {
      index.direct[row] = static_cast<std::uint8_t>(first + 1);
    }
  }
  return index;
}

// The bits below the first of `quotes`; all of them when there is none.
std::uint64_t BeforeFirst(std::uint64_t quotes) { return (quotes & (0 - quotes)) - 1; }

}  // namespace

// After SplitMarked: token 0 can hold an equals sign only when it takes the
// rest of the line from the first quote or equals sign on.
bool TJwwLineReader::WordWithoutEquals(const line_scan::TMarks& m) const {
  return m.special == 0 || N() > 1;
}

void TJwwLineReader::Parse(std::string_view line) {
  if (line.size() > line_scan::kWindow) {
    t_.Split(line);
    Take(false);
    return;
  }
  const line_scan::TMarks m = line_scan::ClassifyShort<line_scan::TFast>(line.data(), line.size());
  t_.SplitMarked(line, m.sep, m.special, (m.high & BeforeFirst(m.special)) == 0,
                 line.data() + line.size());
  Take(WordWithoutEquals(m));
}

void TJwwLineReader::ParseBlock(std::string_view block) {
  const char* const end = block.data() + block.size();
  line_scan::ForEachLine<line_scan::TFast>(
      block, [this, end](std::string_view line, const line_scan::TMarks* m) {
        if (m == nullptr) {
          t_.Split(line, end);
          Take(false);
        } else if (!line.empty()) {
          t_.SplitMarked(line, m->sep, m->special, (m->high & BeforeFirst(m->special)) == 0, end);
          Take(WordWithoutEquals(*m));
        }
      });
}

void TJwwLineReader::Take(bool noEquals) {
  const std::string_view w = W();
  const int n = N();
  if (n == 1 && w.empty()) return;
  static const TRuleIndex kIndex = IndexRules(kRules);
  const std::size_t row =
      TRuleIndex::Row(noEquals, static_cast<unsigned char>(w.empty() ? 0 : w[0]), n);
  if (const std::uint8_t direct = kIndex.direct[row]; direct != 0) {
    kRules[direct - 1].take(*this);
    return;
  }
  const std::uint64_t head = t_.WordHead();
  const std::size_t size = w.size();
  for (std::size_t k = kIndex.start[row]; k < kIndex.start[row + 1]; ++k) {
    const std::size_t at = kIndex.rules[k];
    const TWordTest& t = kIndex.tests[at];
    const bool match =
        t.contains ? w.find(kRules[at].word) != std::string_view::npos
                   : (size >= t.minSize) & (size <= t.maxSize) & ((head & t.mask) == t.bytes);
    if (match) {
      kRules[at].take(*this);
      return;
    }
  }
}

void TJwwLineReader::SwapShared() {
  TJGdata& g = jg_;
  TShared& a = aside_;
  std::swap(g.w_FlgLGrp, a.flgLGrp);
  std::swap(g.w_FlgLay, a.flgLay);
  std::swap(g.w_FlgCol, a.flgCol);
  std::swap(g.w_FlgLtp, a.flgLtp);
  std::swap(g.w_FlgWid, a.flgWid);
  std::swap(g.w_FlgMjs, a.flgMjs);
  std::swap(g.w_FlgMbs, a.flgMbs);
  std::swap(g.w_FlgFont, a.flgFont);
  std::swap(g.w_FlgPCol, a.flgPCol);
  std::swap(g.w_FlgSCol, a.flgSCol);
  std::swap(g.w_LGrp, a.lgrp);
  std::swap(g.w_Lay, a.lay);
  std::swap(g.w_Col, a.col);
  std::swap(g.w_Ltp, a.ltp);
  std::swap(g.w_Wid, a.wid);
  std::swap(g.w_Mjs, a.mjs);
  std::swap(g.w_MjsW, a.mjsW);
  std::swap(g.w_MjsH, a.mjsH);
  std::swap(g.w_MjsD, a.mjsD);
  std::swap(g.w_MjsC, a.mjsC);
  std::swap(g.w_Mbs, a.mbs);
  std::swap(g.w_Font, a.font);
  std::swap(g.w_PtCol, a.ptCol);
  std::swap(g.w_SlCol, a.slCol);
}

void TJwwLineReader::SetAside() {
  SwapShared();
  if (!writerStarted_) {
    // The reader's are aside now; the writer starts as S_Init leaves it.
    writerStarted_ = true;
    jg_.S_Init();
  }
}

void TJwwLineReader::TakeBack() { SwapShared(); }

void TJGdata::ParseLine(std::u16string_view line) {
  std::string bytes;
  platform::EncodeUnits(line, bytes);
  TJwwLineReader(*this, platform::TextEncoding::Utf16LE).Parse(bytes);
}

bool TJGdata::OpenTempFile(const std::u16string& fn) { return ReadTransferFile(*this, fn, {}); }

bool ReadTransferFile(TJGdata& jg, const std::u16string& fn,
                      const std::function<void(bool)>& blockRead, TFileStamp* stamp,
                      TEntityDetail detail) {
  jg.MojiCode = false;
  jg.IoError.clear();
  jg.IoReason.clear();
  if (fn.empty()) {
    jg.IoError = jg.IoReason = "no file name given";
    return false;
  }
  std::ifstream in;
  const platform::TextLoadResult opened = platform::OpenForReading(fn, in);
  if (!opened.ok) {
    jg.IoError = opened.error;
    jg.IoReason = opened.reason;
    return false;
  }
  if (stamp == nullptr) return ReadTransfer(jg, in, fn, blockRead, detail);
  *stamp = TFileStamp();
  std::uint64_t size = 0;
  std::int64_t time = 0;
  const bool before = StampOf(fn, size, time);
  THashingBuf hashing(in.rdbuf());
  std::istream hashed(&hashing);
  const bool read = ReadTransfer(jg, hashed, fn, blockRead, detail);
  stamp->hash = hashing.Hash().Value();
  stamp->bytes = hashing.Hash().Bytes();
  // A file that changed while it was read is no file the user saw.
  stamp->taken =
      before && StampOf(fn, stamp->size, stamp->time) && stamp->size == size && stamp->time == time;
  return read;
}

bool ReadTransfer(TJGdata& jg, std::istream& in, const std::u16string& fn,
                  const std::function<void(bool)>& blockRead, TEntityDetail detail) {
  // The file comes a block at a time, so it is never held whole.
  std::optional<TJwwLineReader> reader;
  const auto between = [&](bool atEnd) {
    reader->SetAside();
    blockRead(atEnd);
    reader->TakeBack();
  };
  const platform::TextLoadResult read =
      platform::ForEachStreamBlock(in, fn, [&](platform::TextEncoding enc, std::string_view block) {
        if (!reader) {
          reader.emplace(jg, enc, detail);
          // Known from the first block on, for a run that writes as it reads.
          jg.MojiCode = enc == platform::TextEncoding::Utf8;
        }
        reader->ParseBlock(block);
        if (blockRead) between(false);
      });
  if (read.ok && blockRead) {
    if (!reader) reader.emplace(jg, read.encoding, detail);
    jg.MojiCode = read.encoding == platform::TextEncoding::Utf8;
    between(true);
  }
  jg.MojiCode = read.ok && read.encoding == platform::TextEncoding::Utf8;
  if (!read.ok) {
    // A file that fails midway is not read at all: the document starts anew,
    // as it was before any file, and nothing of the file reaches a save.
    if (reader) jg.DataInit();
    jg.MojiCode = false;
    jg.IoError = read.error;
    jg.IoReason = read.reason;
    return false;
  }
  return true;
}
