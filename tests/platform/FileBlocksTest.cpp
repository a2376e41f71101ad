// Reading a file a block of whole lines at a time: the blocks joined must be
// exactly the readable bytes of the whole file, no block may end inside a
// line or between the CR and LF of one break, and a read that fails midway
// must be reported as a failure.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/FileBlocks.h"
#include "platform/TextBytes.h"
#include "support/FailingStream.h"

namespace platform {
namespace {

std::string RepeatedLines(const std::string& line, std::size_t totalBytes) {
  std::string s;
  while (s.size() < totalBytes) s += line;
  return s;
}

// Line lengths that drift by one byte, so that block limits fall on every
// byte of a CR LF sooner or later.
std::string DriftingBreaks(const char* brk) {
  std::string s;
  for (int len = 1; s.size() < 1u << 20; len = len % 313 + 1) {
    s.append(static_cast<std::size_t>(len), '5');
    s += brk;
  }
  return s;
}

struct FileBlockCase {
  const char* name;
  std::string (*bytes)();
};

const FileBlockCase kFileBlockCases[] = {
    {"Empty", [] { return std::string(); }},
    {"OneLineNoBreak", [] { return std::string("0 0 1 1"); }},
    {"DriftingCrLf", [] { return DriftingBreaks("\r\n"); }},
    {"DriftingCr", [] { return DriftingBreaks("\r"); }},
    {"DriftingLf", [] { return DriftingBreaks("\n"); }},
    {"LineLongerThanTwoBlocks",
     [] { return "lc2\r\n" + std::string(700000, '7') + "\r\n0 0 1 1\r\n" + std::string(9, '8'); }},
    // A line that fills a whole block but for its CR: its LF comes later.
    {"CrLfAcrossTheFirstRead", [] { return std::string((1u << 18) - 1, '7') + "\r\n0 0 1 1\r\n"; }},
    {"LongLineThenCr", [] { return std::string(600000, '7') + "\r" + std::string(300, '6'); }},
    {"Cp932", [] { return RepeatedLines("lyn\x95\x5C\x8E\xA6 \x83\x5C\r\n", 1u << 20); }},
    {"Utf8Mark",
     [] { return "\xEF\xBB\xBF" + RepeatedLines("ch 0 0 1 0 \"\xE5\xB9\xB3\r\n", 1u << 20); }},
    {"Utf8MarkOnly", [] { return std::string("\xEF\xBB\xBF"); }},
    {"Utf16",
     [] { return "\xFF\xFE" + RepeatedLines(std::string("l\0c\0\r\0\n\0", 8), 1u << 19); }},
};

class FileBlocks : public ::testing::TestWithParam<FileBlockCase> {};

TEST_P(FileBlocks, BlocksJoinToTheWholeFileAndEndAtLineBreaks) {
  std::string bytes = GetParam().bytes();
  const TextEncoding enc = EncodingOf(bytes);
  std::string whole = bytes;
  const std::string expected(ReadableBytes(whole, enc));

  std::istringstream in(bytes);
  std::string joined;
  std::size_t blocks = 0;
  bool cutInsideALine = false;
  bool cutInsideCrLf = false;
  const TextLoadResult r =
      ForEachStreamBlock(in, u"x.txt", [&](TextEncoding blockEnc, std::string_view block) {
        EXPECT_EQ(blockEnc, enc);
        if (blocks > 0) {
          // The block before must have ended with a whole line.
          const char last = joined.back();
          cutInsideALine |= last != '\n' && last != '\r';
          cutInsideCrLf |= last == '\r' && !block.empty() && block.front() == '\n';
        }
        EXPECT_FALSE(block.empty());
        joined.append(block);
        ++blocks;
      });
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.encoding, enc);
  EXPECT_FALSE(cutInsideALine);
  EXPECT_FALSE(cutInsideCrLf);
  EXPECT_TRUE(joined == expected) << joined.size() << " bytes, expected " << expected.size();
}

INSTANTIATE_TEST_SUITE_P(Cases, FileBlocks, ::testing::ValuesIn(kFileBlockCases),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(FileBlocksFailure, AReadErrorMidwayIsAFailureAfterTheBlocksBefore) {
  testsupport::FailingStream in(RepeatedLines("12 34 56 78\r\n", 1u << 20));
  std::size_t seen = 0;
  const TextLoadResult r = ForEachStreamBlock(
      in, u"x.txt", [&seen](TextEncoding, std::string_view block) { seen += block.size(); });
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("cannot read 'x.txt': ", 0), 0U) << r.error;
  EXPECT_GT(seen, 0U);
  EXPECT_LT(seen, std::size_t{1} << 20);
}

}  // namespace
}  // namespace platform
