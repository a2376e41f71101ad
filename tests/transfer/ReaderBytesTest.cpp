// The reader splits and parses the file's bytes and decodes only the text
// tokens. Each case is read both ways: from its bytes as a file is read, and
// from the decoded text line by line. Both must give the document the case
// expects, including where a double-byte character hides an ASCII byte that
// a byte search would take for a blank-free suffix, a quote or a word.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "ReaderTestSupport.h"
#include "platform/TextBytes.h"
#include "support/Inspector.h"
#include "transfer/JwwLineReader.h"

using readertest::Utf8;

namespace {

struct BytesCase {
  const char* name;
  std::string file;  // the file's bytes, byte-order mark included
  std::function<void(TJGdata&)> expect;
};

void ReadAsBytes(TJGdata& jg, std::string file) {
  std::u16string ignored;
  const platform::TextEncoding enc = platform::DecodeText(file, ignored);
  const std::string_view text = platform::ReadableBytes(file, enc);
  TJwwLineReader reader(jg, enc);
  platform::ForEachLine(text, [&reader](std::string_view line) { reader.Parse(line); });
}

void ReadAsText(TJGdata& jg, const std::string& file) {
  std::u16string text;
  platform::DecodeText(file, text);
  TJGdataInspector in(jg);
  for (const std::u16string_view line : platform::SplitLines(text)) in.ParseLine(line);
}

std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

std::string Utf16Be(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c >> 8));
    bytes.push_back(static_cast<char>(c & 0xFF));
  }
  return bytes;
}

const char16_t kBad = 0xFFFD;

std::vector<BytesCase> Cases() {
  return {
      // 0x81 0x63 is one character ("…"): no "ci" suffix, so "ln" decides.
      {"HiddenSuffix",
       "hp5ln\x81"
       "ci 1 2\r\n",
       [](TJGdata& jg) {
         EXPECT_TRUE(jg.IPoints[5].flg);
         EXPECT_EQ(jg.IPoints[5].sta, 2);
         EXPECT_EQ(jg.IPoints[5].y, 2.0);
       }},
      // 0x81 0x6C is one character: no "ln", and the number is not one.
      {"HiddenNextPointSuffix", "hhp12\x81ln\r\nci 0 0 1\r\n",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntCircN, 1);
         EXPECT_EQ(jg.EntCirc[0].att.IPNo, 0);
       }},
      // The name starts at the sixth character, not the sixth byte.
      {"FileNameAfterWideCharacter",
       "\x81\x40"
       "file=x\r\n",
       [](TJGdata& jg) { EXPECT_EQ(jg.ZumenFile, u"=x"); }},
      // 0x81 0x66 is one character, so there is no "file=".
      {"FileWordInsideCharacter",
       "\x81"
       "file=x\r\n",
       [](TJGdata& jg) { EXPECT_TRUE(jg.ZumenFile.empty()); }},
      // The dropped quote separates a lead byte from what follows it.
      {"QuoteCutsCp932Character", "ch 0 0 1 1 \x81\"\x40\r\n",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntTextN, 1);
         EXPECT_EQ(jg.EntText[0].st, (std::u16string{kBad, u'@'}));
       }},
      {"QuoteCutsUtf8Character",
       "\xEF\xBB\xBF"
       "ch 0 0 1 1 \xE3\"\x81\x82\r\n",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntTextN, 1);
         EXPECT_EQ(jg.EntText[0].st, (std::u16string{kBad, kBad, kBad}));
       }},
      // ＭＳ 明朝 after "cn", a quote and "$", as the writer puts a font.
      {"Cp932Font", "cn\"$\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n",
       [](TJGdata& jg) {
         EXPECT_EQ(Utf8(jg.CurFont), "\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D");
         EXPECT_EQ(TJGdataInspector(jg).Font(), jg.CurFont);
       }},
      // 表 ends in 0x5C, a backslash on its own; the name has two tokens.
      {"Cp932GroupName", "lg3\r\nlgn\x95\x5C  \x8E\xA6\r\n",
       [](TJGdata& jg) { EXPECT_EQ(Utf8(jg.LGrpName[3]), "\xE8\xA1\xA8 \xE7\xA4\xBA"); }},
      {"Cp932BlockName", "BL 1 2 \x95\x5C\r\n",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntBlkN, 1);
         EXPECT_EQ(Utf8(jg.EntBlk[0].nam), "\xE8\xA1\xA8");
         EXPECT_EQ(jg.EntBlk[0].py, 2.0);
       }},
      // A byte of 0x80 or above makes a number token 0; the entity stays.
      {"Cp932InNumber", "ci 1\x81 2 3\r\n",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntCircN, 1);
         EXPECT_EQ(jg.EntCirc[0].cx, 0.0);
         EXPECT_EQ(jg.EntCirc[0].cr, 3.0);
       }},
      {"Cp932InWord",
       "lc\x82"
       "5\r\nlc7\r\n",
       [](TJGdata& jg) {
         EXPECT_EQ(jg.CurCol, 0);
         EXPECT_EQ(TJGdataInspector(jg).Col(), 7);
       }},
      // A lone CR, CR LF and LF each end a line; an empty line adds nothing.
      {"LineBreaks", "0 0 1 1\r1 1 2 2\r\n\n2 2 3 3",
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntLineN, 3);
         EXPECT_EQ(jg.EntLine[2].y2, 3.0);
       }},
      {"Utf16LoneSurrogateInText",
       Utf16Le(u"ch 0 0 1 1 \"" + std::u16string{char16_t{0xD800}} + u"x \"y\r\n"),
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntTextN, 1);
         EXPECT_EQ(jg.EntText[0].st, std::u16string{char16_t{0xD800}} + u"x \"y");
       }},
      {"Utf16BigEndian", Utf16Be(u"lg2\r\nlgn\x58C1\r\nci 1.5 -2 3e2\r\n"),
       [](TJGdata& jg) {
         EXPECT_EQ(jg.LGrpName[2], u"\x58C1");
         ASSERT_EQ(jg.EntCircN, 1);
         EXPECT_EQ(jg.EntCirc[0].cr, 300.0);
       }},
      // The last token of an odd-length UTF-16 file ends in U+FFFD.
      {"Utf16OddLength", Utf16Le(u"BL 1 2 ab").append("c"),
       [](TJGdata& jg) {
         ASSERT_EQ(jg.EntBlkN, 1);
         EXPECT_EQ(jg.EntBlk[0].nam, (std::u16string{u'a', u'b', kBad}));
       }},
  };
}

class ReaderBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(ReaderBytes, FileBytesAndDecodedTextGiveTheDocument) {
  const BytesCase& c = GetParam();
  {
    SCOPED_TRACE("read as bytes");
    TJGdata jg;
    ReadAsBytes(jg, c.file);
    c.expect(jg);
  }
  {
    SCOPED_TRACE("read as decoded text");
    TJGdata jg;
    ReadAsText(jg, c.file);
    c.expect(jg);
  }
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderBytes, testing::ValuesIn(Cases()),
                         [](const auto& c) { return std::string(c.param.name); });

// Past 400 tokens the rest of a line is dropped, as for text: a name joins
// the 399 tokens after its word.
TEST(ReaderBytesLimits, TokensPast400AreDropped) {
  std::string line = "lgn";
  for (int k = 1; k <= 420; ++k) line += " a";
  TJGdata jg;
  TJwwLineReader(jg, platform::TextEncoding::Ansi).Parse(line);
  std::u16string expected;
  for (int k = 1; k < 400; ++k) expected += u" a";
  EXPECT_EQ(jg.LGrpName[0], expected);
}

}  // namespace
