// Splitting text into lines and encoding lines for saving.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace platform {
namespace {

using namespace std::string_view_literals;

// Tables of text and bytes drive the splitting and the encoding of lines, and each row's name
// becomes its test's name. Splitting runs through both SplitLines and ForEachLine against one
// expected list, so the two forms can't drift apart unnoticed. Encoding goes the other way, from
// lines to bytes that end in CR LF. The closing tests call EncodeText directly, and the last one
// feeds its bytes to DecodeText and expects the text it began with.
struct SplitCase {
  const char* name;
  std::u16string text;
  std::vector<std::u16string> lines;
};

class LineSplitting : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitting, BreaksAtCrLfCrAndLf) {
  const SplitCase& c = GetParam();
  std::vector<std::u16string> got;
  for (const std::u16string_view line : SplitLines(c.text)) got.emplace_back(line);
  EXPECT_EQ(got, c.lines);

  std::vector<std::u16string> viaForEach;
  ForEachLine(c.text, [&](std::u16string_view line) { viaForEach.emplace_back(line); });
  EXPECT_EQ(viaForEach, c.lines);
}

using L = std::vector<std::u16string>;

// A break ends a line and opens none after it: "a\r\nb\r\n" is two lines, "\r\n" is one empty line
// and empty text is no line at all. In "a\r\r\nb" the first CR breaks alone and the second pairs
// with the LF, which leaves one empty line between a and b.
INSTANTIATE_TEST_SUITE_P(
    Table, LineSplitting,
    testing::Values(SplitCase{"Empty", u"", L{}}, SplitCase{"OneLineNoBreak", u"hd", L{u"hd"}},
                    SplitCase{"CrLf", u"a\r\nb\r\n", L{u"a", u"b"}},
                    SplitCase{"Lf", u"a\nb\n", L{u"a", u"b"}},
                    SplitCase{"Cr", u"a\rb\r", L{u"a", u"b"}},
                    SplitCase{"NoBreakAtEnd", u"a\r\nb", L{u"a", u"b"}},
                    SplitCase{"Mixed", u"a\r\nb\rc\nd", L{u"a", u"b", u"c", u"d"}},
                    // LF CR is two breaks, not one.
                    SplitCase{"LfCr", u"a\n\rb", L{u"a", u"", u"b"}},
                    SplitCase{"EmptyLinesKept", u"\r\n\r\na\n\n", L{u"", u"", u"a", u""}},
                    SplitCase{"OnlyABreak", u"\r\n", L{u""}},
                    SplitCase{"LoneCrAtEnd", u"a\r", L{u"a"}},
                    SplitCase{"CrCrLf", u"a\r\r\nb", L{u"a", u"", u"b"}},
                    SplitCase{"OtherControlsAreText",
                              u"a\tb\x0B\x0C\x85\x2028"
                              "c",
                              L{u"a\tb\x0B\x0C\x85\x2028"
                                "c"}}),
    [](const testing::TestParamInfo<SplitCase>& p) { return std::string(p.param.name); });

struct LineEncodeCase {
  const char* name;
  std::vector<std::u16string> lines;
  SaveEncoding encoding;
  std::string_view bytes;
};

class LineEncoding : public testing::TestWithParam<LineEncodeCase> {};

TEST_P(LineEncoding, EndsEveryLineWithCrLf) {
  const LineEncodeCase& c = GetParam();
  EXPECT_EQ(EncodeLines(c.lines, c.encoding), c.bytes);
}

// The mark comes once before the first line, and even when there is no line. A surrogate pair is
// one character, so ANSI gives a single "?" for it, while two lone surrogates give EF BF BD twice.
// The split literals keep the b from being read as another hex digit of the escape before it.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEncoding,
    testing::Values(
        LineEncodeCase{"AnsiSingle", L{u"hq"}, SaveEncoding::Ansi, "hq\r\n"sv},
        LineEncodeCase{"Utf8Single", L{u"hq"}, SaveEncoding::Utf8Bom, "\xEF\xBB\xBFhq\r\n"sv},
        LineEncodeCase{"AnsiNone", L{}, SaveEncoding::Ansi, ""sv},
        LineEncodeCase{"Utf8NoneStillHasMark", L{}, SaveEncoding::Utf8Bom, "\xEF\xBB\xBF"sv},
        LineEncodeCase{"EmptyLine", L{u"a", u"", u"b"}, SaveEncoding::Ansi, "a\r\n\r\nb\r\n"sv},
        LineEncodeCase{"AnsiJapanese", L{u"ch 0 0 1 0 0 \"線", u"hd"}, SaveEncoding::Ansi,
                       "ch 0 0 1 0 0 \"\x90\xFC\r\nhd\r\n"sv},
        LineEncodeCase{"Utf8Japanese", L{u"\"線", u"hd"}, SaveEncoding::Utf8Bom,
                       "\xEF\xBB\xBF\"\xE7\xB7\x9A\r\nhd\r\n"sv},
        // Beyond the code page: kept in UTF-8, the default character in ANSI.
        LineEncodeCase{"Utf8Supplementary", L{u"\xD842\xDF9F"}, SaveEncoding::Utf8Bom,
                       "\xEF\xBB\xBF\xF0\xA0\xAE\x9F\r\n"sv},
        LineEncodeCase{"AnsiSupplementary", L{u"\xD842\xDF9F"}, SaveEncoding::Ansi, "?\r\n"sv},
        LineEncodeCase{"Utf8LoneSurrogate",
                       L{u"a\xDC00"
                         "b\xD800"},
                       SaveEncoding::Utf8Bom,
                       "\xEF\xBB\xBF"
                       "a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD\r\n"sv},
        // A line holding a break is written as it is.
        LineEncodeCase{"BreakInsideLine", L{u"a\rb"}, SaveEncoding::Ansi, "a\rb\r\n"sv}),
    [](const testing::TestParamInfo<LineEncodeCase>& p) { return std::string(p.param.name); });

// The x already in the string must stay in front, so the mark lands where the appended text
// starts, not at byte 0 of the string.
TEST(EncodeText, AppendsAndWritesTheMarkOnlyForUtf8) {
  std::string bytes = "x";
  EncodeText(u"線", SaveEncoding::Utf8Bom, bytes);
  EXPECT_EQ(bytes, "x\xEF\xBB\xBF\xE7\xB7\x9A");
  bytes = "x";
  EncodeText(u"線", SaveEncoding::Ansi, bytes);
  EXPECT_EQ(bytes, "x\x90\xFC");
}

TEST(EncodeText, LongMixedTextSurvivesBothEncodings) {
  // Long enough to cross every fast-path boundary many times.
  std::u16string text;
  for (int k = 0; k < 2000; ++k) {
    text += u"lc101 lw25 0 0 100.5 0 ";
    // Only every third line gets the Japanese run, so pure ASCII lines alternate with mixed ones.
    // Its characters all exist in the code page, without which the ANSI round trip would lose
    // them.
    text += (k % 3 == 0) ? u"線幅設定ｱ" : u"";
    text += u"\r\n";
  }
  for (const SaveEncoding enc : {SaveEncoding::Utf8Bom, SaveEncoding::Ansi}) {
    // Fresh for each encoding, because EncodeText appends. DecodeText is not told the encoding: it
    // finds UTF-8 by the mark and takes the unmarked bytes as ANSI.
    std::string bytes;
    EncodeText(text, enc, bytes);
    std::u16string back;
    DecodeText(bytes, back);
    EXPECT_EQ(back, text);
  }
}

}  // namespace
}  // namespace platform
