// The width table's rows as a spreadsheet's clipboard text: what the table
// writes (tab-separated, CR LF, Unicode), what it reads back from texts as
// spreadsheets, text editors and itself write them, and where pasted widths
// go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/logic/ClipText.h"
#include "transfer/WriterTestSupport.h"

namespace {

using TClipWidths = std::vector<std::u16string>;

std::string ClipShown(const TClipWidths& w) {
  std::string s;
  for (const std::u16string& t : w) s += "[" + writertest::Utf8(t) + "]";
  return s;
}

TEST(ClipText, RowsAreTabSeparatedLinesEndedByCrLf) {
  std::u16string text;
  AppendClipRow(text, u"SXF 1:black", 120, u"25");
  AppendClipRow(text, u"SXF USER定義線色 17", 0, u"-1");
  AppendClipRow(text, u"SXF 2:red", 3, u"");
  EXPECT_EQ(text, u"SXF 1:black\t120\t25\r\nSXF USER定義線色 17\t0\t-1\r\nSXF 2:red\t3\t\r\n");
}

// A field a spreadsheet would split or unquote is written in quotes, as
// spreadsheets write such cells.
TEST(ClipText, FieldsThatWouldSplitAreQuoted) {
  const struct {
    std::u16string width;
    std::u16string written;
  } cases[] = {
      {u"a\tb", u"\"a\tb\""},
      {u"1\r\n2", u"\"1\r\n2\""},
      {u"\"q\"", u"\"\"\"q\"\"\""},
      {u"x\"y", u"x\"y"},  // a quote inside starts nothing
  };
  for (const auto& c : cases) {
    std::u16string text;
    AppendClipRow(text, u"SXF 1:black", 1, c.width);
    EXPECT_EQ(text, u"SXF 1:black\t1\t" + c.written + u"\r\n") << writertest::Utf8(c.width);
  }
}

TEST(ClipText, WidthsComeBackAsCopied) {
  const TClipWidths widths = {u"25",    u"-1",   u"30000",  u"",     u"abc",   u"a\tb",
                              u"\"q\"", u"x\"y", u"1\r\n2", u"線幅", u"99999", u""};
  std::u16string text;
  int row = 0;
  for (const std::u16string& w : widths) AppendClipRow(text, u"SXF 1:black", ++row, w);
  EXPECT_EQ(ClipShown(ClipWidths(text)), ClipShown(widths));
}

TEST(ClipText, TheLastFieldOfEachLineIsItsWidth) {
  const struct {
    std::u16string text;
    TClipWidths widths;
  } cases[] = {
      {u"", {}},
      {u"\r\n\r\n", {}},
      {u"25\r\n35\r\n", {u"25", u"35"}},
      {u"25\n35", {u"25", u"35"}},  // a text editor's LF, no line end at the end
      {u"25\r35\r", {u"25", u"35"}},
      {u"SXF 1:black\t3\t25\r\nSXF 2:red\t0\t35\r\n", {u"25", u"35"}},
      {u"a\t\r\n5\r\n", {u"", u"5"}},  // an empty last cell is a width too
      {u"5\r\na\t\r\n", {u"5", u""}},
      // Blank lines between keep the rows apart; those at the end go.
      {u"25\r\n\r\n30\r\n\r\n \r\n", {u"25", u"", u"30"}},
      // As typed: full-width digits and minus, blanks at either end.
      {u"２５\r\n－１\r\n 40 \r\n\u300050\t\r\n", {u"25", u"-1", u"40", u""}},
      {u"\u300050\r\n", {u"50"}},
      // Quoted fields as spreadsheets write them.
      {u"\"x\ty\"\t25\r\n", {u"25"}},
      {u"\"two\r\nlines\"\t30\r\n40\r\n", {u"30", u"40"}},
      {u"\"2\"\"5\"\r\n", {u"2\"5"}},
      // A stray quote takes no lines with it.
      {u"\"25\r\n30\r\n", {u"\"25", u"30"}},
      {u"\"25\"x\t7\r\n", {u"7"}},
      {u"ab\"c\r\n", {u"ab\"c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipShown(ClipWidths(c.text)), ClipShown(c.widths)) << writertest::Utf8(c.text);
  }
}

// A clipboard of many lines keeps no more than the rows can take, and
// drops the same blank lines as a short one.
TEST(ClipText, NoMoreLinesAreKeptThanAsked) {
  const struct {
    std::u16string text;
    TClipWidths widths;
  } cases[] = {
      {u"1\r\n2\r\n3\r\n", {u"1", u"2"}},
      {u"1\r\n\r\n\r\n3\r\n", {u"1", u""}},
      {u"1\r\n\r\n\r\n\r\n", {u"1"}},
      {u"1\r\n2\r\n", {u"1", u"2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipShown(ClipWidths(c.text, 2)), ClipShown(c.widths)) << writertest::Utf8(c.text);
  }
}

TEST(ClipText, PastedWidthsGoIntoTheBlockOrFromTheCurrentRowDown) {
  const struct {
    TClipWidths widths;
    int top, bottom;
    int first;
    TClipWidths texts;  // empty: nothing usable
    int notNumbers;
  } cases[] = {
      // One row current: a row a line, never past the last row.
      {{u"25", u"35", u"50"}, 4, 4, 4, {u"25", u"35", u"50"}, 0},
      {{u"25", u"35", u"50"}, 255, 255, 255, {u"25", u"35"}, 0},
      {{u"25"}, 7, 7, 7, {u"25"}, 0},
      // A block: one value fills it, more go from its top and stay in it.
      {{u"35"}, 2, 5, 2, {u"35", u"35", u"35", u"35"}, 0},
      {{u"1", u"2", u"3"}, 2, 3, 2, {u"1", u"2"}, 0},
      {{u"1", u"2"}, 2, 6, 2, {u"1", u"2"}, 0},
      // Texts OK would not take as shown go in, counted.
      {{u"25", u"abc", u"", u"99999", u"2.5"},
       10,
       10,
       10,
       {u"25", u"abc", u"", u"99999", u"2.5"},
       4},
      // Nothing a width: nothing changes.
      {{u"abc", u"def"}, 1, 1, 0, {}, 0},
      {{u"abc"}, 1, 9, 0, {}, 0},
      {{u"99999"}, 3, 3, 0, {}, 0},
      {{}, 3, 3, 0, {}, 0},
      // Only the lines that go into rows count: the width past the block
      // is no use.
      {{u"abc", u"25"}, 1, 1, 1, {u"abc", u"25"}, 1},
      {{u"abc", u"25"}, 256, 256, 0, {}, 0},
  };
  for (const auto& c : cases) {
    const TPastePlan plan = PlanPaste(c.widths, c.top, c.bottom, 256);
    const std::string at =
        ClipShown(c.widths) + " at " + std::to_string(c.top) + ".." + std::to_string(c.bottom);
    EXPECT_EQ(ClipShown(plan.Texts), ClipShown(c.texts)) << at;
    if (c.texts.empty()) continue;
    EXPECT_EQ(plan.First, c.first) << at;
    EXPECT_EQ(plan.NotNumbers, c.notNumbers) << at;
  }
}

}  // namespace
