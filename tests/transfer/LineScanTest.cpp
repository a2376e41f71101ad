// The block scanner: the SSE2 way and the portable way mark the same bytes as
// a byte-by-byte look does, wherever they stand in the 64 bytes, and find the
// lines platform::ForEachLine finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "transfer/LineScan.h"

namespace {

using line_scan::TMarks;

// What each byte is, one at a time.
TMarks MarksByByte(const unsigned char* p) {
  TMarks m;
  for (std::size_t k = 0; k < line_scan::kWindow; ++k) {
    const std::uint64_t bit = std::uint64_t{1} << k;
    const unsigned char c = p[k];
    if (c == '\n' || c == '\r') m.brk |= bit;
    if (c == ' ' || c == '\t') m.sep |= bit;
    if (c == '"' || c == '=') m.special |= bit;
    if (c >= 0x80) m.high |= bit;
  }
  return m;
}

void ExpectSameMarks(const unsigned char* p) {
  const TMarks want = MarksByByte(p);
  EXPECT_EQ(line_scan::TPortable::Classify(p), want);
#ifdef TQ58_SSE2
  EXPECT_EQ(line_scan::TSse2::Classify(p), want);
#endif
}

// Every marked byte, and its neighbours in value, at every offset of the
// window over every background: each 16-byte lane and each 8-byte word, and
// their edges, are covered.
TEST(LineScan, EachByteIsMarkedAtEveryOffset) {
  const unsigned char kBytes[] = {'\n', '\r',   ' ',    '\t',   '"',    '=',  0x80,
                                  0xFF, 0x7F,   0x00,   '\x0B', '\x0C', '!',  '<',
                                  '>',  '\x1F', '\x21', 'a',    '0',    0x8A, 0x8D};
  for (const unsigned char background :
       {static_cast<unsigned char>('x'), static_cast<unsigned char>(' '),
        static_cast<unsigned char>(0xE3)}) {
    for (const unsigned char c : kBytes) {
      for (std::size_t at = 0; at < line_scan::kWindow; ++at) {
        unsigned char window[line_scan::kWindow];
        std::fill(std::begin(window), std::end(window), background);
        window[at] = c;
        SCOPED_TRACE(testing::Message() << "byte " << int{c} << " at " << at);
        ExpectSameMarks(window);
      }
    }
  }
}

TEST(LineScan, RandomWindowsAreMarkedAlike) {
  std::mt19937 rng(33);
  static constexpr std::string_view kMix = "\r\n \t\"=0123456789.-abc\x80\xE3\xFF";
  for (int round = 0; round < 20000; ++round) {
    unsigned char window[line_scan::kWindow];
    for (unsigned char& c : window) {
      c = round % 2 == 0 ? static_cast<unsigned char>(rng())
                         : static_cast<unsigned char>(kMix[rng() % kMix.size()]);
    }
    ExpectSameMarks(window);
  }
}

struct TSeenLine {
  std::string text;
  bool marked;
  TMarks marks;
};

template <class Way>
std::vector<TSeenLine> Lines(std::string_view block) {
  std::vector<TSeenLine> seen;
  line_scan::ForEachLine<Way>(block, [&](std::string_view line, const TMarks* m) {
    seen.push_back({std::string(line), m != nullptr, m != nullptr ? *m : TMarks{}});
  });
  return seen;
}

// The lines of ForEachLine, each shorter than 64 bytes with the marks of its
// own bytes only, in a buffer that ends where the block ends.
template <class Way>
void ExpectLinesOf(const std::string& text) {
  // A buffer of the block's size alone, so that a read past it shows under
  // the address sanitizer.
  const std::unique_ptr<char[]> bytes(new char[text.size()]);
  std::copy(text.begin(), text.end(), bytes.get());
  const std::string_view block(bytes.get(), text.size());
  std::vector<std::string> want;
  platform::ForEachLine(block, [&](std::string_view line) { want.emplace_back(line); });
  const std::vector<TSeenLine> got = Lines<Way>(block);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "line " << k);
    EXPECT_EQ(got[k].text, want[k]);
    EXPECT_EQ(got[k].marked, want[k].size() < line_scan::kWindow);
    if (!got[k].marked) continue;
    unsigned char window[line_scan::kWindow] = {};
    std::copy(want[k].begin(), want[k].end(), window);
    TMarks expected = MarksByByte(window);
    expected.brk = got[k].marks.brk;  // past the line's end: not its own
    EXPECT_EQ(got[k].marks, expected);
  }
}

void ExpectLines(const std::string& text) {
  SCOPED_TRACE(testing::Message() << "text '" << text << "'");
  ExpectLinesOf<line_scan::TPortable>(text);
#ifdef TQ58_SSE2
  ExpectLinesOf<line_scan::TSse2>(text);
#endif
}

TEST(LineScan, LinesAreThoseOfForEachLine) {
  const std::string k63(63, 'a'), k64(64, 'b'), k65(65, 'c'), k200(200, 'd');
  const std::string cases[] = {
      "",
      "\r\n",
      "\n\n\r\r\n",
      "1 2 3 4\r\n5 6 7 8\r\n",
      "1 2 3 4\n5 6 7 8",
      "no final break",
      "lone\rcarriage\rreturns\r",
      "cr at the end\r",
      "ch 1 2 3 4 \"text with \"quotes\"\r\nlc109\r\n",
      "file=C:\\a b\\c.jww\r\n",
      "  leading\tand trailing  \r\n",
      "\xE6\x97\xA5\xE6\x9C\xAC \x82\xA0\r\n",
      k63 + "\r\n" + k64 + "\r\n" + k65 + "\r\n" + k200 + "\r\n",
      k63 + "\r\n",
      k64 + "\r\n",
      k64,
      k65,
      k200,
      k63 + " " + "\r",
      k200 + "\r\n" + "1 2",
      std::string(127, 'e') + "\n" + std::string(128, 'f') + "\r\n\r\n",
  };
  for (const std::string& text : cases) ExpectLines(text);
}

// A line of a block may end anywhere: every prefix of a text of mixed lines,
// the break at each offset of a window.
TEST(LineScan, EveryPrefixOfABlock) {
  std::string text;
  for (int k = 0; k < 70; ++k) {
    text += std::string(static_cast<std::size_t>(k), k % 3 == 0 ? ' ' : 'x');
    text += k % 4 == 0 ? "\r\n" : (k % 4 == 1 ? "\n" : "\r");
  }
  for (std::size_t n = 0; n <= text.size(); ++n) ExpectLines(text.substr(0, n));
}

TEST(LineScan, ShortMarksReadNoFurther) {
  const std::string line = "lc 1\t\"=";
  const TMarks m = line_scan::ClassifyShort<line_scan::TFast>(line.data(), line.size());
  EXPECT_EQ(m.sep, 0b0010100u);
  EXPECT_EQ(m.special, 0b1100000u);
  EXPECT_EQ(m.brk, 0u);
}

}  // namespace
