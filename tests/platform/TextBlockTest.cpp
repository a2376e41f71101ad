// Decoding a large file a block of whole lines at a time must give exactly
// the text of decoding it whole, and no block may end inside a character or
// between the CR and LF of one line break. The inputs are a few megabytes,
// so that blocks end in each of the ways a cut can be found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace platform {
namespace {

// The bytes are made when the case runs: built at start-up, the megabytes
// of every case were paid by each test process.
struct BlockCase {
  const char* name;
  std::string (*bytes)();
};

std::string Repeat(const std::string& line, std::size_t totalBytes) {
  std::string s;
  while (s.size() < totalBytes) s += line;
  return s;
}

// A CR LF straddling every possible block limit near 1 MiB: line lengths
// that drift by one byte each time.
std::string DriftingCrLf() {
  std::string s;
  for (int len = 1; s.size() < 3u << 20; len = len % 997 + 1) {
    s.append(static_cast<std::size_t>(len), 'x');
    s += "\r\n";
  }
  return s;
}

const std::string kSjis =
    "lyn\x95\x5C\x8E\xA6 \x83\x5C\x83\x74\x83\x67 \xB6\xC5";  // 表示 ソフト ｶﾅ
const std::string kUtf8 = "ch 0 0 1 0 \"\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3 \xF0\x9F\x98\x80";
// Two long lines around a middle part, built by appends: GCC 12 warns,
// wrongly, on the bounds of a chain of string additions this long.
std::string AroundLongLines(const char* head, const char* middle, const char* tail) {
  const std::string longLine(3u << 20, '7');
  std::string s = head;
  s += longLine;
  s += middle;
  s += longLine;
  s += tail;
  return s;
}

const BlockCase kCases[] = {
    {"Empty", [] { return std::string(); }},
    {"NoFinalBreak", [] { return std::string("lc1\r\n0 0 1 1"); }},
    {"CrLf", [] { return Repeat("12345.678 2345.6 34567 4567.891\r\n", 3u << 20); }},
    {"LfOnly", [] { return Repeat("pt 1 2\n", 3u << 20); }},
    {"CrOnly", [] { return Repeat("ci 0 0 5\r", 3u << 20); }},
    {"DriftingCrLf", DriftingCrLf},
    {"LineLongerThanABlock", [] { return AroundLongLines("lc2\r\n", "\r\n0 0 1 1\r\n", ""); }},
    {"LongLineEndingInCr", [] { return AroundLongLines("", "\r", "\r\n"); }},
    {"Cp932", [] { return Repeat(kSjis + "\r\n", 3u << 20); }},
    {"Cp932CutLead", [] { return Repeat("a\x95\r\nb\x95\n", 3u << 20) + "\x95"; }},
    {"Utf8", [] { return "\xEF\xBB\xBF" + Repeat(kUtf8 + "\r\n", 3u << 20); }},
    {"Utf8Broken", [] { return "\xEF\xBB\xBF" + Repeat("\xE5\xB9\r\n\xF0\x9F\n", 3u << 20); }},
    {"Utf16", [] { return "\xFF\xFE" + Repeat(std::string("l\0c\0\r\0\n\0", 8), 1u << 20); }},
};

class TextBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(TextBlocks, JoinToTheWholeTextAndEndOnLineBreaks) {
  const std::string bytes = GetParam().bytes();
  std::u16string whole;
  const TextEncoding wholeEnc = DecodeText(bytes, whole);

  std::vector<std::u16string> blocks;
  const TextEncoding enc =
      ForEachTextBlock(bytes, [&blocks](std::u16string_view block) { blocks.emplace_back(block); });

  EXPECT_EQ(enc, wholeEnc);
  std::u16string joined;
  for (const auto& b : blocks) joined += b;
  EXPECT_TRUE(joined == whole) << "joined " << joined.size() << " units, whole " << whole.size();
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    ASSERT_FALSE(blocks[k].empty()) << "block " << k;
    if (k + 1 == blocks.size()) break;
    const char16_t last = blocks[k].back();
    EXPECT_TRUE(last == u'\n' || last == u'\r') << "block " << k << " ends inside a line";
    EXPECT_FALSE(last == u'\r' && blocks[k + 1].front() == u'\n')
        << "block " << k << " ends between CR and LF";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TextBlocks, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlockCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace platform
