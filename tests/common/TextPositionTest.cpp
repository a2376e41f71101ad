/*
 * Checks length, single-unit access, search and slicing of UTF-16 text. Positions are int, start
 * at zero and count code units, so a surrogate pair takes two places and can be split. The slicing
 * tables also fix how indexes and counts outside the text are treated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/Text.h"

namespace {

TEST(TextLen, CountsCodeUnits) {
  EXPECT_EQ(TextLen(u""), 0);
  EXPECT_EQ(TextLen(u"abc"), 3);
  EXPECT_EQ(TextLen(u"\u3042\u3044"), 2);
  EXPECT_EQ(TextLen(u"\U0001F600"), 2);  // a surrogate pair
  // The explicit length keeps the embedded null; a bare literal would stop there and give 1.
  EXPECT_EQ(TextLen(std::u16string(u"a\0b", 3)), 3);
}

TEST(CharAt, OneUnitAtIndex) {
  EXPECT_EQ(CharAt(u"abc", 0), u"a");
  EXPECT_EQ(CharAt(u"abc", 2), u"c");
  // U+1F600 is the pair D83D DE00, so indexes 1 and 2 each return half of it.
  EXPECT_EQ(CharAt(u"x\U0001F600", 1), u"\xD83D");
  EXPECT_EQ(CharAt(u"x\U0001F600", 2), u"\xDE00");
  EXPECT_EQ(CharAt(std::u16string(u"a\0b", 3), 1), std::u16string(1, u'\0'));
}

struct PosCase {
  std::u16string sub, s;
  // Zero-based index of the first match, or -1 when there is none.
  int pos;
};

class TextPosTable : public testing::TestWithParam<PosCase> {};

TEST_P(TextPosTable, FirstOccurrence) {
  EXPECT_EQ(TextPos(GetParam().sub, GetParam().s), GetParam().pos);
}

// An empty sub gives -1, even in an empty text, where std::u16string::find would give 0. For "aab"
// in "aaab" the try at 0 fails on its third unit, and the search must resume at 1 to find the
// match.
INSTANTIATE_TEST_SUITE_P(Cases, TextPosTable,
                         testing::Values(PosCase{u"", u"abc", -1}, PosCase{u"b", u"abc", 1},
                                         PosCase{u"abc", u"", -1}, PosCase{u"", u"", -1},
                                         PosCase{u"a", u"abc", 0}, PosCase{u"abc", u"abc", 0},
                                         PosCase{u"abcd", u"abc", -1}, PosCase{u"x", u"abc", -1},
                                         PosCase{u"bc", u"abcabc", 1}, PosCase{u"c", u"abcabc", 2},
                                         PosCase{u"B", u"abc", -1}, PosCase{u"aab", u"aaab", 1},
                                         PosCase{u"\u3000", u"a\u3000b", 1},
                                         PosCase{u"\xDE00", u"\U0001F600", 1}));

struct FromCase {
  std::u16string s;
  int index;
  std::u16string rest;
};

class TextFromTable : public testing::TestWithParam<FromCase> {};

TEST_P(TextFromTable, RestFromIndex) {
  EXPECT_EQ(TextFrom(GetParam().s, GetParam().index), GetParam().rest);
}

// A negative index counts as 0 and one at or past the end gives empty text, right out to INT_MIN
// and INT_MAX.
INSTANTIATE_TEST_SUITE_P(Cases, TextFromTable,
                         testing::Values(FromCase{u"abc", 0, u"abc"}, FromCase{u"abc", 1, u"bc"},
                                         FromCase{u"abc", 2, u"c"}, FromCase{u"abc", 3, u""},
                                         FromCase{u"abc", 10, u""}, FromCase{u"abc", -1, u"abc"},
                                         FromCase{u"abc", INT_MIN, u"abc"},
                                         FromCase{u"abc", INT_MAX, u""}, FromCase{u"", 0, u""},
                                         FromCase{u"", -3, u""}));

struct MidCase {
  std::u16string s;
  int index, count;
  std::u16string part;
};

class TextMidTable : public testing::TestWithParam<MidCase> {};

TEST_P(TextMidTable, PartFromIndex) {
  EXPECT_EQ(TextMid(GetParam().s, GetParam().index, GetParam().count), GetParam().part);
}

// A negative index moves to 0 without shortening the count: -2 with 3 gives "abc", not "a". A
// count of zero or less gives empty text. Index 5 with INT_MAX would overflow an int if the two
// were added, yet must give "f".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMidTable,
    testing::Values(MidCase{u"abcdef", -2, 3, u"abc"}, MidCase{u"abcdef", 4, 10, u"ef"},
                    MidCase{u"abcdef", 6, 1, u""}, MidCase{u"abcdef", 1, 2, u"bc"},
                    MidCase{u"abcdef", 0, 6, u"abcdef"}, MidCase{u"abcdef", 0, 0, u""},
                    MidCase{u"abcdef", 2, -1, u""}, MidCase{u"abcdef", 0, INT_MIN, u""},
                    MidCase{u"abcdef", 5, INT_MAX, u"f"}, MidCase{u"abcdef", INT_MIN, 2, u"ab"},
                    MidCase{u"abcdef", INT_MAX, 2, u""}, MidCase{u"abcdef", 7, 1, u""},
                    MidCase{u"", 0, 5, u""}, MidCase{u"", -1, 1, u""}));

}  // namespace
