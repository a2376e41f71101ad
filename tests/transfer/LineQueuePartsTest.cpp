// The parts of the line queue, each on its own: the line index across the
// 4 GiB mark, the blocks with spilled bytes in front, the side list of
// inexact lines, and which texts each encoding carries exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/ByteBlocks.h"
#include "transfer/InexactLines.h"
#include "transfer/LineEncoding.h"
#include "transfer/LineStarts.h"

namespace {

TEST(LineStarts, KeepsStartsPastFourGibAndAfterTruncation) {
  constexpr std::uint64_t kG = std::uint64_t{1} << 32;
  // Enough starts for several chunks, crossing 4 GiB twice, one jump over
  // a whole 4 GiB at once, and starts equal to their neighbours.
  std::vector<std::uint64_t> starts;
  std::uint64_t at = kG - 100000;
  for (int i = 0; i < 40000; ++i) {
    starts.push_back(at);
    at += (i == 20000 ? 5 * kG : static_cast<std::uint64_t>(i % 7) * 3);
    if (i == 30000) at = 2 * kG * 3 - 5;
  }
  TLineStarts s;
  for (std::uint64_t v : starts) s.Push(v);
  ASSERT_EQ(s.Size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(s[i], starts[i]) << i;

  // Cut back before the jumps, then go on with other starts.
  s.Truncate(15000);
  starts.resize(15000);
  for (std::uint64_t v = starts.back(); starts.size() < 50000; v += 11) {
    starts.push_back(v);
    s.Push(v);
  }
  ASSERT_EQ(s.Size(), starts.size());
  for (std::size_t i = 0; i < starts.size(); ++i) ASSERT_EQ(s[i], starts[i]) << i;
}

std::string InMemory(const TByteBlocks& b) {
  std::string out;
  b.CopyTo(b.Spilled(), b.Total(), out);
  return out;
}

TEST(ByteBlocks, SpillTruncateAndUnspillKeepPositions) {
  TByteBlocks b;
  b.AddBlock();
  b.Last() = "one\r\n";
  b.AddBlock();
  b.Last() = "two\r\n";
  EXPECT_EQ(b.Total(), 10u);
  EXPECT_EQ(b.From(7), "o\r\n");

  // Everything so far goes elsewhere; new bytes follow at position 10.
  b.SpillTo(b.Total());
  EXPECT_EQ(b.Spilled(), 10u);
  b.Last() += "three\r\n";
  EXPECT_EQ(b.Total(), 17u);
  EXPECT_EQ(InMemory(b), "three\r\n");
  b.Truncate(12);
  EXPECT_EQ(InMemory(b), "th");

  b.Unspill("one\r\ntwo\r\n");
  EXPECT_EQ(b.Spilled(), 0u);
  EXPECT_EQ(InMemory(b), "one\r\ntwo\r\nth");
  b.Clear();
  EXPECT_EQ(b.Total(), 0u);
  EXPECT_TRUE(b.Full());
}

TEST(InexactLines, FindsByLineAndDropsFromACount) {
  TInexactLines l;
  l.Add(2, u"a");
  l.Add(5, u"b");
  l.Last() += u"c";
  l.Add(9, u"d");
  ASSERT_NE(l.Find(5), nullptr);
  EXPECT_TRUE(*l.Find(5) == u"bc");
  EXPECT_EQ(l.Find(3), nullptr);
  l.DropFrom(5);
  EXPECT_EQ(l.Find(5), nullptr);
  EXPECT_EQ(l.Find(9), nullptr);
  ASSERT_NE(l.Find(2), nullptr);
}

struct TextEncodeCase {
  const char* name;
  TSaveEncoding enc;
  std::u16string text;
  bool exact;
};

const TextEncodeCase kTextEncodeCases[] = {
    {"Utf8Japanese", TSaveEncoding::Utf8, u"寸法 ｶﾅ", true},
    {"Utf8Pair", TSaveEncoding::Utf8, u"a\U0001F600", true},
    {"Utf8LoneHigh", TSaveEncoding::Utf8, std::u16string(u"a") + char16_t{0xD83D}, false},
    {"AnsiAscii", TSaveEncoding::Ansi, u"12.5 abc", true},
    {"AnsiJapanese", TSaveEncoding::Ansi, u"寸法 ｶﾅ　全角", true},
    {"AnsiNotInCodePage", TSaveEncoding::Ansi, u"caf\u00e9", false},
    {"AnsiPair", TSaveEncoding::Ansi, u"\U0001F600", false},
};

class LineTextEncoding : public testing::TestWithParam<TextEncodeCase> {};

TEST_P(LineTextEncoding, SaysWhetherTheBytesReadBack) {
  const TextEncodeCase& c = GetParam();
  std::string bytes = "x";
  EXPECT_EQ(saveenc::Encode(c.enc, c.text, bytes), c.exact);
  EXPECT_EQ(bytes[0], 'x');
  std::u16string back;
  saveenc::Decode(c.enc, std::string_view(bytes).substr(1), back);
  EXPECT_EQ(back == c.text, c.exact);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineTextEncoding, testing::ValuesIn(kTextEncodeCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
