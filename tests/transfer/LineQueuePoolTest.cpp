// The output buffer keeps its lines as bytes in pieces of whole lines. Every
// line must read back exactly as queued, whatever it holds (lone surrogates
// included, which plain UTF-8 cannot carry), across piece boundaries and
// after truncation; and a save of a pool of several pieces must write the
// same bytes as encoding the whole text at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"
#include "transfer/LineQueue.h"
#include "transfer/WriterTestSupport.h"

namespace {

using writertest::ReadBytes;
using writertest::ScratchDir;

struct LineCase {
  const char* name;
  std::u16string line;
};

const LineCase kLineCases[] = {
    {"Empty", u""},
    {"Ascii", u"12345.678 2345.6 34567 4567.891"},
    {"Japanese", u"ch 0 0 1 0 \"寸法 ｶﾅ　全角"},
    {"Latin", u"caf\u00e9 \u00a9"},
    {"SurrogatePair", u"a\U0001F600b"},
    {"LoneHigh", std::u16string(u"a") + char16_t{0xD83D} + u"b"},
    {"LoneLow", std::u16string(u"a") + char16_t{0xDE00}},
    {"LowBeforeHigh", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}},
    {"HighAtEnd", std::u16string(u"x") + char16_t{0xDBFF}},
    {"LineBreaksInside", u"a\r\nb\rc\n"},
    {"Nul", std::u16string(u"a\0b", 3)},
    {"LastUnits", u"\uFFFF\uFFFD\u0080\u07FF\u0800"},
};

class PoolLine : public testing::TestWithParam<LineCase> {};

TEST_P(PoolLine, ReadsBackUnchangedBothWaysOfQueueing) {
  TLineQueue q;
  q.Append(GetParam().line);
  q.Begin() = GetParam().line;
  q.End();
  ASSERT_EQ(q.Count(), 2);
  EXPECT_TRUE(q[0] == GetParam().line);
  EXPECT_TRUE(q[1] == GetParam().line);
  EXPECT_TRUE(q.Text() == GetParam().line + u"\r\n" + GetParam().line + u"\r\n");
}

INSTANTIATE_TEST_SUITE_P(Lines, PoolLine, testing::ValuesIn(kLineCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Lines of varying length and content, enough for several pieces.
std::vector<std::u16string> ManyLines(std::size_t bytes, bool loneSurrogates = true) {
  std::vector<std::u16string> lines;
  std::size_t total = 0;
  for (int i = 0; total < bytes; ++i) {
    std::u16string line = u"line " + std::u16string(static_cast<std::size_t>(i % 97), u'x');
    if (i % 13 == 0) line += u" 寸法";
    if (loneSurrogates && i % 101 == 0) line += char16_t{0xD800};
    lines.push_back(line);
    total += line.size() + 2;
  }
  return lines;
}

TEST(LineQueuePool, ManyPiecesReadBackAndTruncate) {
  const std::vector<std::u16string> lines = ManyLines(10u << 20);
  TLineQueue q;
  for (const auto& l : lines) q.Append(l);
  ASSERT_GT(q.PieceCount(), 1);
  ASSERT_EQ(q.Count(), static_cast<int>(lines.size()));
  int wrong = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) wrong += q[static_cast<int>(i)] != lines[i];
  EXPECT_EQ(wrong, 0);

  // Cut at the first line of the second piece, then at a line inside the
  // first: later lines go on from there.
  // The lines hold no line breaks of their own.
  const std::string_view first = q.Piece(0);
  const auto second = static_cast<int>(std::count(first.begin(), first.end(), '\n'));
  ASSERT_LT(second, q.Count());
  q.Truncate(second);
  EXPECT_EQ(q.Count(), second);
  EXPECT_EQ(q.PieceCount(), 2);
  q.Append(u"after");
  EXPECT_TRUE(q[second] == u"after");
  EXPECT_TRUE(q[second - 1] == lines[static_cast<std::size_t>(second) - 1]);
  q.Truncate(5);
  q.Append(u"again");
  ASSERT_EQ(q.Count(), 6);
  EXPECT_TRUE(q[4] == lines[4]);
  EXPECT_TRUE(q[5] == u"again");
}

TEST(LineQueuePool, LineLongerThanAPiece) {
  const std::u16string longLine(6u << 20, u'7');
  TLineQueue q;
  q.Append(u"before");
  q.Append(longLine);
  q.Append(u"after");
  EXPECT_TRUE(q[0] == u"before");
  EXPECT_TRUE(q[1] == longLine);
  EXPECT_TRUE(q[2] == u"after");
}

struct SaveCase {
  const char* name;
  bool mojiCode;
  bool loneSurrogates;
};

class PoolSave : public testing::TestWithParam<SaveCase> {};

TEST_P(PoolSave, ManyPiecesGiveTheBytesOfTheWholeText) {
  ScratchDir dir;
  TJGdata g;
  g.MojiCode = GetParam().mojiCode;
  for (const auto& l : ManyLines(9u << 20, GetParam().loneSurrogates)) g.SendMem(l);
  ASSERT_GT(g.t_Mem.PieceCount(), 1);
  ASSERT_TRUE(g.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  std::string expected;
  platform::EncodeText(g.t_Mem.Text(),
                       g.MojiCode ? platform::SaveEncoding::Utf8Bom : platform::SaveEncoding::Ansi,
                       expected);
  EXPECT_TRUE(ReadBytes(dir.Path() / "JWC_TEMP.TXT") == expected);
}

INSTANTIATE_TEST_SUITE_P(Encodings, PoolSave,
                         testing::Values(SaveCase{"Ansi", false, true},
                                         SaveCase{"Utf8", true, false},
                                         SaveCase{"Utf8LoneSurrogates", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
