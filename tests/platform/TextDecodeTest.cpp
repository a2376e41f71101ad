// Decoding raw file bytes: byte-order marks, UTF-8 and UTF-16 repair.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/TextFile.h"

namespace platform {
namespace {

using namespace std::string_view_literals;

// Raw bytes go into DecodeText, and the UTF-16 text that comes out, in places with the encoding it
// reports, is compared with a table row. A leading mark selects UTF-8 or one of the two UTF-16
// byte orders and is dropped; bytes without one are read in the code page. The tables take the
// choice by mark first, then the repair of malformed UTF-8, then UTF-16 units and a cut last byte.
// The closing tests reuse one output string across encodings and send text through EncodeText and
// back.
struct MarkCase {
  const char* name;
  std::string_view bytes;
  TextEncoding encoding;
  std::u16string text;
};

class ByteOrderMark : public testing::TestWithParam<MarkCase> {};

TEST_P(ByteOrderMark, ChoosesEncodingAndDropsTheMark) {
  const MarkCase& c = GetParam();
  // Filled beforehand so that rows with an empty result, such as a file holding only a mark, also
  // prove that the old text is cleared.
  std::u16string text = u"stale";
  EXPECT_EQ(DecodeText(c.bytes, text), c.encoding);
  EXPECT_EQ(text, c.text);
}

// The sv suffix carries the length, so the zero bytes of the UTF-16 rows count; a plain C string
// would end at the first of them. The character 線 is reached from E7 B7 9A, 7D DA and 90 FC, one
// form for each family of encoding. In the cut-off UTF-8 mark, EF BB together become one U+FFFD
// and the x after them survives.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteOrderMark,
    testing::Values(
        MarkCase{"Utf8", "\xEF\xBB\xBFhd"sv, TextEncoding::Utf8, u"hd"},
        MarkCase{"Utf8MarkOnly", "\xEF\xBB\xBF"sv, TextEncoding::Utf8, u""},
        MarkCase{"Utf8Japanese", "\xEF\xBB\xBF\xE7\xB7\x9A"sv, TextEncoding::Utf8, u"線"},
        MarkCase{"Utf16LE", "\xFF\xFEh\0d\0"sv, TextEncoding::Utf16LE, u"hd"},
        MarkCase{"Utf16LEMarkOnly", "\xFF\xFE"sv, TextEncoding::Utf16LE, u""},
        // A second mark is text, not another mark.
        MarkCase{"Utf16LETwoMarks", "\xFF\xFE\xFF\xFE"sv, TextEncoding::Utf16LE, u"\xFEFF"},
        MarkCase{"Utf16BE", "\xFE\xFF\0h\0d"sv, TextEncoding::Utf16BE, u"hd"},
        MarkCase{"Utf16BEJapanese", "\xFE\xFF\x7D\xDA"sv, TextEncoding::Utf16BE, u"線"},
        MarkCase{"NoMark", "hd"sv, TextEncoding::Ansi, u"hd"},
        MarkCase{"NoMarkJapanese", "\x90\xFC"sv, TextEncoding::Ansi, u"線"},
        MarkCase{"Empty", ""sv, TextEncoding::Ansi, u""},
        // Cut-off marks are no marks: the bytes are text of the code page.
        MarkCase{"HalfUtf8Mark", "\xEF\xBBx"sv, TextEncoding::Ansi, u"\xFFFDx"},
        MarkCase{"OneByteOfUtf16Mark", "\xFFh"sv, TextEncoding::Ansi, u"\xFFFDh"}),
    [](const testing::TestParamInfo<MarkCase>& p) { return std::string(p.param.name); });

struct Utf8Case {
  const char* name;
  std::string_view bytes;  // after the mark
  std::u16string text;
};

class Utf8Decoding : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, RepairsBadSequencesAndKeepsTheRest) {
  const Utf8Case& c = GetParam();
  std::u16string text;
  // The mark is added here, since without it the bytes would be decoded in the code page. Building
  // the string from the view keeps an embedded zero byte. A wrong encoding stops the test, as the
  // text would then say nothing about UTF-8 repair.
  ASSERT_EQ(DecodeText("\xEF\xBB\xBF" + std::string(c.bytes), text), TextEncoding::Utf8);
  EXPECT_EQ(text, c.text);
}

// A valid start that is cut short becomes one U+FFFD as a whole: E7 B7 at the end gives one. A
// byte that can't belong to a valid sequence gets its own: after E0 only A0 to BF may follow, so
// E0 80 AF gives three. ED A0 and F4 90 fail at the second byte in the same way, as a surrogate
// and as a value above U+10FFFF. Repair must not swallow what follows, so the CR LF after F0 9F 98
// stays a line break.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    testing::Values(Utf8Case{"Ascii", "lc101 lw25"sv, u"lc101 lw25"},
                    Utf8Case{"TwoBytes", "\xC3\xA9"sv, u"\x00E9"},
                    Utf8Case{"ThreeBytes", "\xE7\xB7\x9A\xE5\xB9\x85"sv, u"線幅"},
                    Utf8Case{"FourBytesMakeAPair", "\xF0\x9F\x98\x80"sv, u"\xD83D\xDE00"},
                    Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF"sv, u"\xDBFF\xDFFF"},
                    Utf8Case{"NulKept", "a\0b"sv, std::u16string(u"a\0b", 3)},
                    Utf8Case{"StrayContinuation", "a\x80z"sv, u"a\xFFFDz"},
                    Utf8Case{"InvalidLeadBytes", "\xC0\xC1\xF5\xFF"sv, u"\xFFFD\xFFFD\xFFFD\xFFFD"},
                    Utf8Case{"OverlongTwoBytes", "\xC0\xAF"sv, u"\xFFFD\xFFFD"},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF"sv, u"\xFFFD\xFFFD\xFFFD"},
                    Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF"sv,
                             u"\xFFFD\xFFFD\xFFFD\xFFFD"},
                    Utf8Case{"EncodedSurrogate", "\xED\xA0\x80"sv, u"\xFFFD\xFFFD\xFFFD"},
                    Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80"sv, u"\xFFFD\xFFFD\xFFFD\xFFFD"},
                    Utf8Case{"CutOffAtEnd", "ab\xE7\xB7"sv, u"ab\xFFFD"},
                    Utf8Case{"CutOffBeforeAscii", "\xE7\xB7x"sv, u"\xFFFDx"},
                    Utf8Case{"CutOffBeforeLineBreak", "\xF0\x9F\x98\r\nz"sv, u"\xFFFD\r\nz"},
                    // Bad bytes beyond the 8-byte ASCII scan and right after it.
                    Utf8Case{"AfterLongAsciiRun", "0123456789abcdef\xFFghijklmnopq\xE7\xB7\x9A"sv,
                             u"0123456789abcdef\xFFFDghijklmnopq線"}),
    [](const testing::TestParamInfo<Utf8Case>& p) { return std::string(p.param.name); });

struct Utf16Case {
  const char* name;
  std::string_view bytes;  // with the mark
  std::u16string text;
};

class Utf16Decoding : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Decoding, ReadsUnitsInTheMarkedByteOrder) {
  const Utf16Case& c = GetParam();
  std::u16string text;
  // The returned encoding is left unchecked here, as the byte order already shows in the units: 3D
  // D8 is U+D83D only when read low byte first.
  DecodeText(c.bytes, text);
  EXPECT_EQ(text, c.text);
}

// A last byte without its partner becomes U+FFFD and is not taken as a character: the single 41
// after the mark does not give "A". Surrogates get no repair here, unlike in the UTF-8 table,
// where an encoded one turns into three U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16Decoding,
    testing::Values(Utf16Case{"LittleEndianPair", "\xFF\xFE\x3D\xD8\x00\xDE"sv, u"\xD83D\xDE00"},
                    Utf16Case{"BigEndianPair", "\xFE\xFF\xD8\x3D\xDE\x00"sv, u"\xD83D\xDE00"},
                    Utf16Case{"LittleEndianMixed", "\xFF\xFEl\0c\0\xDA\x7D\r\0\n\0"sv, u"lc線\r\n"},
                    Utf16Case{"BigEndianMixed", "\xFE\xFF\0l\0c\x7D\xDA\0\r\0\n"sv, u"lc線\r\n"},
                    // Lone surrogates are kept: they are code units the text may hold.
                    Utf16Case{"LoneSurrogateKept", "\xFF\xFE\x00\xD8x\0"sv, u"\xD800x"},
                    Utf16Case{"OddTrailingByteLittleEndian",
                              "\xFF\xFE"
                              "a\0b"sv,
                              u"a\xFFFD"},
                    Utf16Case{"OddTrailingByteBigEndian", "\xFE\xFF\0ab"sv, u"a\xFFFD"},
                    Utf16Case{"MarkAndOneByte", "\xFF\xFE\x41"sv, u"\xFFFD"}),
    [](const testing::TestParamInfo<Utf16Case>& p) { return std::string(p.param.name); });

// One string passes through the UTF-8, UTF-16 and ANSI paths in turn. The first two results are
// shorter than what the string held before, so leftover units at the end would show.
TEST(DecodeText, ReplacesTheWholeOutput) {
  std::u16string text = u"left over from before";
  DecodeText("\xEF\xBB\xBFnew"sv, text);
  EXPECT_EQ(text, u"new");
  DecodeText("\xFF\xFEn\0"sv, text);
  EXPECT_EQ(text, u"n");
  DecodeText("n2"sv, text);
  EXPECT_EQ(text, u"n2");
}

TEST(DecodeText, Utf8RoundTripsThroughEncodeText) {
  // Every kind of code point: ASCII, 2 and 3 bytes, a pair, the last BMP unit.
  const std::u16string text = u"h# \x00E9線\xD83D\xDE00\xFFFF\r\n";
  // Must start empty: EncodeText appends, and DecodeText recognizes the mark only at the very
  // front. The text holds no lone surrogate, because encoding would turn it into U+FFFD and the
  // round trip could not match.
  std::string bytes;
  EncodeText(text, SaveEncoding::Utf8Bom, bytes);
  std::u16string back;
  EXPECT_EQ(DecodeText(bytes, back), TextEncoding::Utf8);
  EXPECT_EQ(back, text);
}

}  // namespace
}  // namespace platform
