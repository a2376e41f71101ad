// Splitting a line into tokens. A layer group name line shows the tokens
// after its word joined by single blanks, which makes the splitting visible;
// a circle line shows the token count.
#include <gtest/gtest.h>

#include <string>

#include "ReaderTestSupport.h"

using readertest::Parse;
using readertest::Utf8;

TEST(ReaderSplit, TokensAsSeenThroughAGroupName) {
  struct Case {
    std::u16string_view line;
    std::u16string_view name;
  };
  const Case cases[] = {
      {u"lgnA", u"A"},
      {u"lgn A", u" A"},
      {u"lgnA B", u"A B"},
      {u"lgn   A   B", u" A B"},
      {u"   lgn A", u" A"},
      {u"lgn\tA\t\t B", u" A B"},
      // A blank after the last token opens an empty one, which counts.
      {u"lgn A ", u" A "},
      {u"lgn A\t", u" A "},
      {u"lgn A   ", u" A "},
      // A double quote is dropped and the rest of the line is one token,
      // blanks, tabs and later quotes included.
      {u"lgn \"A  B\t\"C\" ", u" A  B\t\"C\" "},
      {u"lgnA\"B  C", u"AB  C"},
      {u"lgn A \"", u" A "},
      {u"lgn\"", u""},
      // An equals sign stays in its token and starts the quoted part too.
      {u"lgn A=B  C\t\"D", u" A=B  C\t\"D"},
      {u"lgn =A B", u" =A B"},
      // Only the blank and the tab separate; other units are characters.
      {u"lgn\u3000A", u"\u3000A"},
      {u"lgn A\u0001B\rC", u" A\u0001B\rC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    EXPECT_EQ(Utf8(jg.LGrpName[0]), Utf8(c.name));
    EXPECT_EQ(jg.EntN, 0);
  }
}

TEST(ReaderSplit, TokenCountDecidesTheCircleRule) {
  struct Case {
    std::u16string_view line;
    bool circle;
    double cr;
  };
  const Case cases[] = {
      {u"ci 1 2 3", true, 3.0},
      {u"  ci   1 2\t3", true, 3.0},
      {u"ci\t1\t2\t3", true, 3.0},
      {u"ci 1 2 3 ", false, 0.0},
      {u"ci 1 2 3\t", false, 0.0},
      {u"ci 1 2 \"3", true, 3.0},
      // The quoted part is one token: not a number, so the radius reads 0.
      {u"ci 1 2 \"3 4 5 6 7", true, 0.0},
      {u"ci 1 2 3\"", true, 3.0},
      {u"ci 1 2 3 \"", false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.line));
    TJGdata jg;
    Parse(jg, {c.line});
    ASSERT_EQ(jg.EntCircN, c.circle ? 1 : 0);
    EXPECT_EQ(jg.EntN, jg.EntCircN);
    if (c.circle) {
      EXPECT_EQ(jg.EntCirc[0].cr, c.cr);
    }
  }
}

TEST(ReaderSplit, EmptyAndBlankLinesChangeNothing) {
  for (const std::u16string_view line : {u"", u" ", u"   \t ", u"\"", u"  \""}) {
    SCOPED_TRACE(Utf8(line));
    TJGdata jg;
    TJGdataInspector in(jg);
    Parse(jg, {u"pl", u"msg", u"z1"});
    Parse(jg, {line});
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_TRUE(in.DimFl());
    EXPECT_EQ(in.Attr(), 1);
  }
}

TEST(ReaderSplit, OverlongLineKeepsItsFirst400Tokens) {
  std::u16string line = u"lgn";
  std::u16string expected;
  for (int k = 1; k <= 600; ++k) {
    const std::u16string tok = u"t" + std::u16string(1, static_cast<char16_t>(u'A' + k % 26));
    line += u" " + tok;
    if (k < 400) expected += u" " + tok;
  }
  TJGdata jg;
  Parse(jg, {line});
  EXPECT_EQ(Utf8(jg.LGrpName[0]), Utf8(expected));

  // Exactly 400 tokens and a trailing blank: the empty 401st token is dropped.
  std::u16string full = u"lgn";
  for (int k = 1; k < 400; ++k) full += u" x";
  TJGdata jg2;
  Parse(jg2, {full + u" "});
  EXPECT_EQ(jg2.LGrpName[0].size(), 399U * 2U);
}

TEST(ReaderSplit, OverlongEntityLinesAreSafe) {
  // An arc line of 600 tokens keeps 400 and is still an arc.
  std::u16string arc = u"ci";
  for (int k = 1; k < 600; ++k)
    arc += u" " + std::u16string(1, static_cast<char16_t>(u'0' + k % 10));
  // A single very long token.
  const std::u16string longText = u"ch 0 0 1 0 \"" + std::u16string(100000, u'x');
  TJGdata jg;
  Parse(jg, {arc, longText});
  ASSERT_EQ(jg.EntArcN, 1);
  EXPECT_EQ(jg.EntArc[0].ka, 7.0);
  ASSERT_EQ(jg.EntTextN, 1);
  EXPECT_EQ(jg.EntText[0].st.size(), 100000U);
}

TEST(ReaderSplit, LongColourTableFillsOnlyItsEntries) {
  // 399 values survive the splitting; the table takes the first 356.
  TJGdata jg;
  std::u16string numbered = u"hrgb";
  for (int k = 1; k <= 500; ++k) {
    std::string digits = std::to_string(k);
    numbered += u" " + std::u16string(digits.begin(), digits.end());
  }
  Parse(jg, {numbered});
  EXPECT_EQ(jg.RGB[0], 1);
  EXPECT_EQ(jg.RGB[100], 101);
  EXPECT_EQ(jg.RGB[355], 356);
}
