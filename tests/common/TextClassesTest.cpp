/*
 * Tables for functions that classify UTF-16 text: which units count as blanks, whether a text lies
 * in the half-width ranges, and whether it starts with a surrogate. RemoveBlanks and IsBlankText
 * share one table, so the two must agree on what a blank is.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Text.h"

namespace {

struct BlankCase {
  std::u16string text;
  std::u16string kept;
};

class RemoveBlanksTable : public testing::TestWithParam<BlankCase> {};

TEST_P(RemoveBlanksTable, DropsBlanksKeepsOrder) {
  EXPECT_EQ(RemoveBlanks(GetParam().text), GetParam().kept);
}

TEST_P(RemoveBlanksTable, BlankTextAgrees) {
  // A text is blank exactly when removing its blanks leaves nothing, so the kept column also gives
  // this answer; empty text counts as blank.
  EXPECT_EQ(IsBlankText(GetParam().text), GetParam().kept.empty());
}

// The blanks here are units up to U+0020, null and other controls included, and U+3000. DEL,
// U+00A0 and U+2003 stay although they look like blanks or controls. The null row passes its
// length, since a bare literal would end at the null.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveBlanksTable,
    testing::Values(BlankCase{u"a\t \u3000b", u"ab"}, BlankCase{u"", u""},
                    BlankCase{u" \u3000\r\n\t", u""}, BlankCase{std::u16string(u"\0 ", 2), u""},
                    BlankCase{u"\x1Fx ", u"x"}, BlankCase{u" a b c ", u"abc"},
                    BlankCase{u"\x7F", u"\x7F"}, BlankCase{u"\u00A0", u"\u00A0"},
                    BlankCase{u"\u2003", u"\u2003"}, BlankCase{u"\uFF01\u3001", u"\uFF01\u3001"},
                    BlankCase{u"\U0001F600 ", u"\U0001F600"}, BlankCase{u"!", u"!"},
                    BlankCase{u"\u3000\u3000x\u3000", u"x"}));

struct HalfWidthCase {
  std::u16string text;
  bool half;
};

class IsHalfWidthTable : public testing::TestWithParam<HalfWidthCase> {};

// The text is compared as a whole: "~" equals an upper bound and passes, "~x" sorts after it and
// fails, while "}~" passes because its first unit is already lower.
TEST_P(IsHalfWidthTable, WholeTextComparison) {
  EXPECT_EQ(IsHalfWidth(GetParam().text), GetParam().half);
}

// The accepted ranges run from U+0020 to U+007E and from U+FF61 to U+FF9F, both ends included. The
// units just outside each end are listed as failures, and so is empty text.
INSTANTIATE_TEST_SUITE_P(
    OneUnit, IsHalfWidthTable,
    testing::Values(HalfWidthCase{u" ", true}, HalfWidthCase{u"~", true}, HalfWidthCase{u"A", true},
                    HalfWidthCase{u"0", true}, HalfWidthCase{u"\x1F", false},
                    HalfWidthCase{u"\x7F", false}, HalfWidthCase{u"\u00A0", false},
                    HalfWidthCase{u"\uFF61", true}, HalfWidthCase{u"\uFF76", true},
                    HalfWidthCase{u"\uFF9F", true}, HalfWidthCase{u"\uFF60", false},
                    HalfWidthCase{u"\uFFA0", false}, HalfWidthCase{u"\uFF21", false},
                    HalfWidthCase{u"\u3042", false}, HalfWidthCase{u"\u3000", false},
                    HalfWidthCase{u"\xD83D", false}, HalfWidthCase{u"", false}));

// Longer texts sort between the bounds when their first unit lies inside and
// they are not past the upper bound.
INSTANTIATE_TEST_SUITE_P(LongerTexts, IsHalfWidthTable,
                         testing::Values(HalfWidthCase{u" x", true}, HalfWidthCase{u"}~", true},
                                         HalfWidthCase{u"~x", false}, HalfWidthCase{u"~ ", false},
                                         HalfWidthCase{u"\uFF61a", true},
                                         HalfWidthCase{u"\uFF9Fa", false},
                                         HalfWidthCase{u"\x1F\x7F", false},
                                         HalfWidthCase{u"\u3042a", false}));

struct SurrogateCase {
  std::u16string text;
  // 1 for a high surrogate, 2 for a low one, 0 for any other first unit.
  int kind;
};

class SurrogateKindTable : public testing::TestWithParam<SurrogateCase> {};

TEST_P(SurrogateKindTable, FirstUnitOnly) {
  EXPECT_EQ(SurrogateKind(GetParam().text), GetParam().kind);
}

// U+1F600 is stored as D83D DE00, so it gives 1. The last literal is split because a hex escape
// takes every hex digit that follows, and "a" is one.
INSTANTIATE_TEST_SUITE_P(Cases, SurrogateKindTable,
                         testing::Values(SurrogateCase{u"\xD800", 1}, SurrogateCase{u"\xDBFF", 1},
                                         SurrogateCase{u"\xDC00", 2}, SurrogateCase{u"\xDFFF", 2},
                                         SurrogateCase{u"\xD7FF", 0}, SurrogateCase{u"\xE000", 0},
                                         SurrogateCase{u"a", 0}, SurrogateCase{u"\U0001F600", 1},
                                         SurrogateCase{u"a\xD800", 0},
                                         SurrogateCase{u"\xDC00"
                                                       u"a",
                                                       2}));

}  // namespace
