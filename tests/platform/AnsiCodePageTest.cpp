// The ANSI code page stand-in: CP932 as a Japanese host writes it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/AnsiCodePage.h"

namespace platform {
namespace {

using namespace std::string_view_literals;

// Windows' code page 932 reads the single byte 80 as U+0080; glibc's CP932
// has no such byte.
#ifdef _WIN32
const std::u16string kByte80 = u"\x0080";
#else
const std::u16string kByte80 = u"\xFFFD";
#endif

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  std::u16string text;
};

class AnsiDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(AnsiDecoding, DecodesAndRepairs) {
  const DecodeCase& c = GetParam();
  std::u16string text = u"kept:";
  AnsiDecode(c.bytes, text);
  EXPECT_EQ(text, u"kept:" + c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsiDecoding,
    testing::Values(DecodeCase{"Empty", ""sv, u""},
                    DecodeCase{"Ascii", "ch 0 0 1 0 0 \"abc\\~"sv, u"ch 0 0 1 0 0 \"abc\\~"},
                    DecodeCase{"Kanji", "\x90\xFC\x95\x9D\x90\xDD\x92\xE8"sv, u"線幅設定"},
                    // A trail byte in the ASCII range must not be read as that character.
                    DecodeCase{"TrailByteLooksLikeBackslash", "\x95\x5C\x8E\xA6"sv, u"表示"},
                    DecodeCase{"HalfWidthKatakana", "\xB1\xDF"sv, u"\xFF71\xFF9F"},
                    DecodeCase{"Cp932Extensions", "\x87\x40\x81\x60\x81\x5C"sv,
                               u"\x2460\xFF5E\x2015"},
                    DecodeCase{"MixedAfterLongAscii", "lc101 lw25 0 0 100 0 \"\x90\xFC\"z"sv,
                               u"lc101 lw25 0 0 100 0 \"線\"z"},
                    DecodeCase{"InvalidSingleBytes", "a\x80\xA0\xFD\xFE\xFFz"sv,
                               u"a" + kByte80 + u"\xFFFD\xFFFD\xFFFD\xFFFDz"},
                    // A lead byte without a trail byte leaves the next character intact.
                    // (0x40 and above would be a trail byte: 81 41 is one character.)
                    DecodeCase{"LeadByteThenAscii",
                               "\x81"
                               "0\x81 \x81\r\n"sv,
                               u"\xFFFD"
                               "0\xFFFD \xFFFD\r\n"},
                    DecodeCase{"LeadByteThenValidTrail", "\x81\x41"sv, u"\x3001"},
                    DecodeCase{"LeadByteAtEnd", "ab\x90"sv, u"ab\xFFFD"},
                    DecodeCase{"UnassignedPairIsOneCharacter", "\x85\x40x"sv, u"\xFFFDx"},
                    DecodeCase{"ValidAfterInvalid", "\xFF\x90\xFC"sv, u"\xFFFD線"}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

struct EncodeCase {
  const char* name;
  std::u16string text;
  std::string_view bytes;
};

class AnsiEncoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(AnsiEncoding, EncodesWithDefaultCharacterForTheMissing) {
  const EncodeCase& c = GetParam();
  std::string bytes = "kept:";
  AnsiEncode(c.text, bytes);
  EXPECT_EQ(bytes, "kept:" + std::string(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsiEncoding,
    testing::Values(EncodeCase{"Empty", u"", ""sv},
                    EncodeCase{"Ascii", u"lg0 ly2 \"a\\b~\"", "lg0 ly2 \"a\\b~\""sv},
                    EncodeCase{"Kanji", u"線幅設定", "\x90\xFC\x95\x9D\x90\xDD\x92\xE8"sv},
                    EncodeCase{"HalfWidthKatakana", u"\xFF71\xFF9F", "\xB1\xDF"sv},
                    EncodeCase{"Cp932Extensions", u"\x2460\xFF5E\x2015",
                               "\x87\x40\x81\x60\x81\x5C"sv},
                    EncodeCase{"MissingLatinLetter", u"caf\x00E9!", "caf?!"sv},
                    EncodeCase{"MissingBetweenKanji", u"線\x00E9線", "\x90\xFC?\x90\xFC"sv},
                    // A character beyond the BMP is one character, so one default character.
                    EncodeCase{"MissingSupplementary",
                               u"a\xD83D\xDE00"
                               "b",
                               "a?b"sv},
                    EncodeCase{"LoneHighSurrogate",
                               u"a\xD800"
                               "b",
                               "a?b"sv},
                    EncodeCase{"LoneLowSurrogate",
                               u"a\xDC00"
                               "b",
                               "a?b"sv},
                    EncodeCase{"LoneSurrogateAtEnd", u"線\xD800", "\x90\xFC?"sv},
                    EncodeCase{"NulKept", std::u16string(u"a\0\x7DDA", 3), "a\0\x90\xFC"sv}),
    [](const testing::TestParamInfo<EncodeCase>& p) { return std::string(p.param.name); });

TEST(AnsiCodePage, EveryDoubleByteCharacterRoundTrips) {
  // Every two-byte code is one character or one U+FFFD, and every character
  // read encodes back to a code of the same character (CP932 has a few
  // hundred duplicate codes, so the bytes themselves may differ).
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      std::u16string text;
      AnsiDecode(bytes, text);
      ASSERT_EQ(text.size(), 1u) << std::hex << lead << ' ' << trail;
      if (text[0] == 0xFFFD) continue;
      ++mapped;
      std::string back;
      AnsiEncode(text, back);
      ASSERT_EQ(back.size(), 2u) << std::hex << lead << ' ' << trail;
      std::u16string again;
      AnsiDecode(back, again);
      ASSERT_EQ(again, text) << std::hex << lead << ' ' << trail;
    }
  }
  // Roughly 7000 JIS characters, the extensions and the user-defined area.
  EXPECT_GT(mapped, 9000);
}

}  // namespace
}  // namespace platform
