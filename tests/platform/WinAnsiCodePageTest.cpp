// The ANSI code page through the Win32 functions, for texts larger than one
// conversion call takes and with bad bytes where a call fails. The cases
// assume the Japanese code page; elsewhere they are skipped.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/AnsiCodePage.h"

namespace platform {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

class WinAnsiCodePage : public testing::Test {
 protected:
  void SetUp() override {
    if (::GetACP() != 932) GTEST_SKIP() << "needs the ANSI code page 932, not " << ::GetACP();
  }
};

std::u16string Decoded(std::string_view bytes) {
  std::u16string text;
  AnsiDecode(bytes, text);
  return text;
}

std::string Encoded(std::u16string_view text) {
  std::string bytes;
  AnsiEncode(text, bytes);
  return bytes;
}

// Pieces of CP932 text, each one character, repeated past the size of one
// conversion call. Each lead offset puts a different byte at every possible
// cut, so a cut through a character shows as damage.
struct LargeCase {
  const char* name;
  std::string_view prefix;         // shifts every later piece by its length
  std::u16string_view prefixText;  // what the prefix reads as
  std::string_view unit;           // bytes of one repeated piece
  std::u16string_view text;        // what one piece reads as
};

class WinAnsiLarge : public WinAnsiCodePage, public testing::WithParamInterface<LargeCase> {};

TEST_P(WinAnsiLarge, DecodesAcrossCallSizesWithoutCuttingCharacters) {
  const LargeCase& c = GetParam();
  const std::size_t count = (3 * kMiB) / c.unit.size() + 1;
  std::string bytes(c.prefix);
  std::u16string expected(c.prefixText);
  bytes.reserve(bytes.size() + count * c.unit.size());
  for (std::size_t k = 0; k < count; ++k) {
    bytes += c.unit;
    expected += c.text;
  }
  const std::u16string text = Decoded(bytes);
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
  EXPECT_TRUE(Encoded(expected) == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WinAnsiLarge,
    testing::Values(
        // No byte below 0x40: the cut must be found by walking the characters.
        LargeCase{"PairsOnly", "", u"", "\x90\xFC", u"線"},
        LargeCase{"PairsAfterOneByte", "\xB1", u"\xFF71", "\x90\xFC", u"線"},
        // A trail byte equal to a lead byte value.
        LargeCase{"TrailLooksLikeLead", "", u"", "\x83\x81\x83\x88", u"メヨ"},
        LargeCase{"PairsAndKana", "\xB1", u"\xFF71", "\x90\xFC\xB1", u"線\xFF71"},
        // Line breaks give safe cuts.
        LargeCase{"Lines", "", u"", "\x90\xFC\x95\x9D 25\r\n", u"線幅 25\r\n"},
        LargeCase{"LinesAfterOneByte", "\x90\xFC", u"線", "lw\x90\xFC\r\n", u"lw線\r\n"}),
    [](const testing::TestParamInfo<LargeCase>& c) { return std::string(c.param.name); });

TEST_F(WinAnsiCodePage, BadBytesInLargeTextAreRepairedInPlace) {
  // Bad bytes at the start, in the middle, at a call boundary and at the end;
  // each must turn into one U+FFFD and leave every other character intact.
  const std::size_t pairs = (3 * kMiB) / 2;
  std::string bytes;
  std::u16string expected;
  for (std::size_t k = 0; k < pairs; ++k) {
    if (k == 0 || k == pairs / 3 || k == kMiB / 2 || k == kMiB / 2 + 1) {
      bytes += "\x85\x40";  // a pair the code page leaves unassigned
      expected += u'\xFFFD';
    }
    if (k == pairs / 2) {
      bytes += "\x81\x0A";  // a lead byte before a line feed
      expected += u"\xFFFD\n";
    }
    bytes += "\x90\xFC";
    expected += u"線";
  }
  bytes += '\x90';  // cut off
  expected += u'\xFFFD';
  const std::u16string text = Decoded(bytes);
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

TEST_F(WinAnsiCodePage, EncodesLargeTextWithSurrogatePairsAtEveryOffset) {
  // A character beyond the BMP gives one default character, also where the
  // text is split between two calls.
  for (int shift : {0, 1, 2}) {
    std::u16string text;
    std::string expected;
    for (int k = 0; k < shift; ++k) {
      text += u"線";
      expected += "\x90\xFC";
    }
    while (text.size() < 2 * kMiB + 7) {
      text += u"線\xD83D\xDE00";
      expected += "\x90\xFC?";
    }
    const std::string bytes = Encoded(text);
    ASSERT_EQ(bytes.size(), expected.size()) << "shift " << shift;
    EXPECT_TRUE(bytes == expected) << "shift " << shift;
  }
}

TEST_F(WinAnsiCodePage, MissingCharactersGetTheDefaultNotALookAlike) {
  // The system would offer "e" for "é" and "\" for the yen sign; a changed
  // letter in a drawing is worse than a visible "?".
  struct {
    std::u16string_view text;
    std::string_view bytes;
  } const cases[] = {{u"caf\x00E9", "caf?"},
                     {u"\x00C5ngstr\x00F6m", "?ngstr?m"},
                     {u"\x00A5"
                      u"100",
                      "?100"},
                     {u"\x00BD", "?"},
                     {u"\x0416", "\x84\x47"}};
  for (const auto& c : cases) EXPECT_EQ(Encoded(c.text), c.bytes);
}

}  // namespace
}  // namespace platform
#endif
