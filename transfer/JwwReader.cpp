// Reading a transfer file: the file's bytes, split into lines and tokens
// without decoding, and the table of rules that turn lines into settings,
// attributes and entities. Rules are tried in one fixed order; a command word
// whose token count does not fit its rule falls through to the later rules,
// and in the end to the four-token line rule.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "common/Files.h"
#include "platform/FileBlocks.h"
#include "platform/FileSystem.h"
#include "platform/TextBytes.h"
#include "transfer/JwwLineReader.h"
#include "transfer/ReadTransfer.h"

namespace {

constexpr int kAnyN = TLineTokens::kMaxTokens;

}  // namespace

// The order of recognition. Prefix rules before later rules mean that a word
// beginning with "lgn" names a group and never selects one, "cn$" lines never
// reach "cn", and "hhp" never matches "hp".
const std::array<TJwwLineReader::TRule, 55> TJwwLineReader::kRules{{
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
}};

namespace {

// The rules a word can match, by its first byte, in the order of the table:
// most lines are four numbers and meet only the file name and line rules.
// One more row holds the rules a word of plain-number characters can match,
// for the lines that SplitPlainNumbers took.
// N rules: room for every one in every row, so none added later overflows one.
template <std::size_t N>
struct TRuleIndex {
  static constexpr std::size_t kPlainRow = 256;
  std::array<std::array<std::uint8_t, N>, 257> rules{};
  std::array<std::uint8_t, 257> count{};
};

template <class Rule, std::size_t N>
TRuleIndex<N> IndexRules(const std::array<Rule, N>& rules) {
  static_assert(N < 256, "rule numbers are kept in bytes");
  TRuleIndex<N> index;
  const auto add = [&index](std::size_t row, std::size_t k) {
    index.rules[row][index.count[row]++] = static_cast<std::uint8_t>(k);
  };
  for (std::size_t k = 0; k < rules.size(); ++k) {
    const auto& r = rules[k];
    using TMatch = decltype(r.match);
    const bool anyWord = r.match == TMatch::Contains || r.match == TMatch::Any;
    for (std::size_t b = 0; b < 256; ++b) {
      if (anyWord || static_cast<unsigned char>(r.word[0]) == b) add(b, k);
    }
    if (r.word.find_first_not_of("0123456789.-") == std::string_view::npos) {
      add(TRuleIndex<N>::kPlainRow, k);
    }
  }
  return index;
}

}  // namespace

void TJwwLineReader::Parse(std::string_view line) {
  // Most lines are numbers only (a line's four coordinates).
  const unsigned lead = line.empty() ? 0u : static_cast<unsigned char>(line[0]);
  const bool number = lead - unsigned{'0'} <= 9 || lead == '-';
  const bool plain = number && t_.SplitPlainNumbers(line);
  if (!plain) t_.Split(line);
  const std::string_view w = W();
  const int n = N();
  if (n == 1 && w.empty()) return;
  static const TRuleIndex kIndex = IndexRules(kRules);
  const std::size_t row =
      plain ? kIndex.kPlainRow : static_cast<unsigned char>(w.empty() ? 0 : w[0]);
  for (std::size_t k = 0; k < kIndex.count[row]; ++k) {
    const TRule& r = kRules[kIndex.rules[row][k]];
    if (n < r.minN || n > r.maxN) continue;
    bool match = false;
    switch (r.match) {
      case TMatch::Exact:
        match = w == r.word;
        break;
      case TMatch::Prefix:
        match = w.starts_with(r.word);
        break;
      case TMatch::Contains:
        match = w.find(r.word) != std::string_view::npos;
        break;
      case TMatch::Any:
        match = true;
        break;
    }
    if (match) {
      r.take(*this);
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
                      const std::function<void(bool)>& blockRead, TFileStamp* stamp) {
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
  if (stamp == nullptr) return ReadTransfer(jg, in, fn, blockRead);
  *stamp = TFileStamp();
  std::uint64_t size = 0;
  std::int64_t time = 0;
  const bool before = StampOf(fn, size, time);
  THashingBuf hashing(in.rdbuf());
  std::istream hashed(&hashing);
  const bool read = ReadTransfer(jg, hashed, fn, blockRead);
  stamp->hash = hashing.Hash().Value();
  stamp->bytes = hashing.Hash().Bytes();
  // A file that changed while it was read is no file the user saw.
  stamp->taken =
      before && StampOf(fn, stamp->size, stamp->time) && stamp->size == size && stamp->time == time;
  return read;
}

bool ReadTransfer(TJGdata& jg, std::istream& in, const std::u16string& fn,
                  const std::function<void(bool)>& blockRead) {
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
          reader.emplace(jg, enc);
          // Known from the first block on, for a run that writes as it reads.
          jg.MojiCode = enc == platform::TextEncoding::Utf8;
        }
        platform::ForEachLine(block, [&reader](std::string_view line) { reader->Parse(line); });
        if (blockRead) between(false);
      });
  if (read.ok && blockRead) {
    if (!reader) reader.emplace(jg, read.encoding);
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
