// The byte forms the reader parses: lines of bytes split as lines of text
// are, and the parts of a file decoded apart give the text decoded whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextBytes.h"
#include "platform/TextFile.h"

namespace platform {
namespace {

std::vector<std::u16string> ByteLines(const std::string& bytes) {
  std::vector<std::u16string> lines;
  ForEachLine(std::string_view(bytes),
              [&lines](std::string_view line) { lines.emplace_back(line.begin(), line.end()); });
  return lines;
}

std::vector<std::u16string> TextLines(const std::string& bytes) {
  const std::u16string text(bytes.begin(), bytes.end());
  std::vector<std::u16string> lines;
  ForEachLine(std::u16string_view(text),
              [&lines](std::u16string_view line) { lines.emplace_back(line); });
  return lines;
}

TEST(ByteLines, BreakWhereTextLinesBreak) {
  const char* const cases[] = {"",         "a",    "a\n",    "a\r",      "a\r\n",        "\r\n\r\n",
                               "a\r\rb\n", "\n\r", "a\n\rb", "\r\r\n\n", "ab\rcd\r\nef", "x\r\n\r"};
  for (const char* c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c)));
    EXPECT_EQ(ByteLines(c), TextLines(c));
  }
}

TEST(ByteLines, ExpectedLines) {
  EXPECT_EQ(ByteLines("a\r\rb\r\n\nc"), (std::vector<std::u16string>{u"a", u"", u"b", u"", u"c"}));
  EXPECT_TRUE(ByteLines("").empty());
  EXPECT_EQ(ByteLines("\r\n"), (std::vector<std::u16string>{u""}));
}

struct ReadableCase {
  const char* name;
  std::string file;
};

class Readable : public testing::TestWithParam<ReadableCase> {};

// Parts cut at blanks, as the tokens are, decode to the whole text's parts.
TEST_P(Readable, PartsDecodeAsTheWholeText) {
  std::string file = GetParam().file;
  std::u16string whole;
  const TextEncoding enc = DecodeText(file, whole);
  const std::string_view bytes = ReadableBytes(file, enc);
  std::u16string joined;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find(' ', start);
    if (end == std::string_view::npos) end = bytes.size();
    DecodeReadable(bytes.substr(start, end - start), enc, joined);
    if (end < bytes.size()) joined.push_back(u' ');
    start = end + 1;
  }
  EXPECT_EQ(joined, whole);
}

INSTANTIATE_TEST_SUITE_P(
    TextBytes, Readable,
    testing::Values(
        ReadableCase{"Ascii", "lc1 0 0 1 1"},
        ReadableCase{"Cp932", "\x95\x5C \x8E\xA6\x81 \xB6\xC5 \x81"},
        ReadableCase{"Utf8", "\xEF\xBB\xBF\xE5\xB9\xB3 \xF0\x9F\x98\x80 \xE3\x81 \x82"},
        // 壁, a pair, a lone low surrogate, x; then a file ending in half a unit.
        ReadableCase{"Utf16", std::string("\xFF\xFE\xC1\x58 \0=\xD8\x00\xDE \0\x00\xDC \0x\0", 18)},
        ReadableCase{"Utf16Odd", std::string("\xFF\xFE"
                                             "a\0 \0b\0c",
                                             9)}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(EncodeUnits, AsciiStaysAndOtherUnitsUseHighBytes) {
  std::string bytes;
  EncodeUnits(u"a \"=\t" + std::u16string{char16_t{0xD800}, u'\x58C1', u'\xE9'}, bytes);
  EXPECT_EQ(bytes.substr(0, 5), "a \"=\t");
  EXPECT_EQ(bytes.substr(5), "\xED\xA0\x80\xE5\xA3\x81\xC3\xA9");
}

}  // namespace
}  // namespace platform
