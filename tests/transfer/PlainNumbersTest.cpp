// Lines of up to 64 bytes are split from the marks of their bytes, and their
// short decimals read where they lie. Where that way takes a line, the
// tokens, their count and every value, bit for bit, must be those of the
// general split; every other line must be left to it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Numbers.h"
#include "transfer/LineScan.h"
#include "transfer/LineTokens.h"

namespace {

struct PlainCase {
  std::string line;
  bool marked;  // the split from the marks takes it
};

std::string ManyNumbers(int n) {
  std::string s = "1";
  for (int k = 1; k < n; ++k) s += " " + std::to_string(k);
  return s;
}

const PlainCase kPlainCases[] = {
    {"13688 28002 20220 28002", true},
    {"-689 11614.268 0.5 -0", true},
    {"20131.657\t27865.431\t-0.000001\t2", true},
    {"7", true},
    {"0.1 0.2 0.3 0.7", true},
    // More than 15 digits: taken, the value read the general way.
    {"123456789012345.6 1 2 3", true},
    {"99999999999999999999999 -1234567890.123456789 2 3", true},
    {"000000000000000000001.5 0 0 0", true},
    {ManyNumbers(20), true},
    {"1  2 3 4", true},
    {"1 2 3 4 ", true},
    {"1 2 3 4\t", true},
    {"  1 2", true},
    {"", true},
    {"   ", true},
    {"1e3 2 3 4", true},
    {"1. 2 3 4", true},
    {"-.5 2 3 4", true},
    {"- 2 3 4", true},
    {"1-2 3 4 5", true},
    {"+1 2 3 4", true},
    {"lc109", true},
    {"ci 2407.5 41956.3 573.761 28.448 320.328 1 0", true},
    {"hcc 1 2 3 4 5 6 7 8 9 1", true},
    {"$FF x1F 0x10 -2147483648 2147483648 999999999 1000000000", true},
    {"1 2 3 4\x82\xA0", true},
    {"\x82\xA0\x82\xA2 1 2 3", true},
    {std::string(64, '1'), true},
    {"1 2 3 \"4", true},
    {"1file=x 2", true},
    {"cn\"$MS Gothic", true},
    {"ch 1 2 3.5 -4 \"two  words \"quoted\" = too", true},
    {"ch 1 2 3.5 -4 \"", true},
    {"\"lead", true},
    {"a \" b", true},
    {"a=b c", true},
    {"=x y", true},
    {"  = x", true},
    {"file=C:\\a b\\c.jww", true},
    {"lgn\x82\xA0\"x", true},
    {"\x82\xA0\"x y", true},
    {"\"", true},
    // Anything longer goes to the general split.
    {ManyNumbers(33), false},
    {std::string(65, '1'), false},
    {"ch 1 2 3 4 \"" + std::string(70, 'x'), false},
};

// The line at the start of a buffer with bytes after it, as in a block, and
// of its own size, as a line alone; `after` fills the rest.
void ExpectAsTheGeneralSplit(const std::string& line, const std::string& after) {
  const std::string bytes = line + after;
  const std::unique_ptr<char[]> buffer(new char[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), buffer.get());
  const std::string_view view(buffer.get(), line.size());
  const line_scan::TMarks m = line_scan::ClassifyShort<line_scan::TFast>(view.data(), view.size());
  TLineTokens marked(platform::TextEncoding::Ansi);
  TLineTokens general(platform::TextEncoding::Ansi);
  marked.NoteWrittenForms(true);
  general.NoteWrittenForms(true);
  const std::uint64_t beforeQuote = (m.special & (0 - m.special)) - 1;
  marked.SplitMarked(view, m.sep, m.special, (m.high & beforeQuote) == 0,
                     buffer.get() + bytes.size());
  general.Split(line);
  ASSERT_EQ(marked.Count(), general.Count());
  EXPECT_EQ(marked.Word(), general.Word());
  EXPECT_EQ(marked.WordHead(), general.WordHead());
  for (int k = 0; k < general.Count(); ++k) {
    std::u16string a, b;
    marked.AppendText(k, 0, a);
    general.AppendText(k, 0, b);
    EXPECT_EQ(a, b) << "token " << k;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(marked.Float(k)),
              std::bit_cast<std::uint64_t>(general.Float(k)))
        << "token " << k;
    EXPECT_EQ(marked.Int(k), general.Int(k)) << "token " << k;
  }
  // Runs taken for copying: the same in both splits, and what writing their
  // values again gives.
  for (int from = 0; from < general.Count(); ++from) {
    for (int n = 1; from + n <= general.Count(); ++n) {
      const std::string_view run = general.WrittenRun(from, n);
      EXPECT_EQ(marked.WrittenRun(from, n), run) << "tokens " << from << " to " << from + n;
      if (run.empty()) continue;
      std::string written;
      for (int k = from; k < from + n; ++k) {
        char buf[kNumTextMax];
        if (k > from) written += ' ';
        written.append(buf, FormatFloat(general.Float(k), buf));
      }
      EXPECT_EQ(run, written) << "tokens " << from << " to " << from + n;
    }
  }
}

TEST(PlainNumbers, TakenLinesReadAsTheGeneralSplitReadsThem) {
  for (const PlainCase& c : kPlainCases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(c.line.size() <= line_scan::kWindow, c.marked);
    if (!c.marked) continue;
    for (const char* after : {"", "\r\n", "9999999999999999", ".5 -1", "\r\n1 2 3 4\r\n"}) {
      SCOPED_TRACE(testing::Message() << "followed by '" << after << "'");
      ExpectAsTheGeneralSplit(c.line, after);
    }
  }
}

// A run is copied only when every number in it is the formatter's own text
// and one blank parts each from the next.
TEST(PlainNumbers, WrittenRunsAreTheFormattersOwnText) {
  struct Case {
    std::string line;
    int from, count;
    std::string_view run;  // empty: not taken
  };
  const Case cases[] = {
      {"13688 28002.5 -20220 0.001", 0, 4, "13688 28002.5 -20220 0.001"},
      {"ci 2407.5 41956.3 573.761", 1, 3, "2407.5 41956.3 573.761"},
      {"ch 1 2 3.5 -4 \"two words", 1, 4, "1 2 3.5 -4"},
      {"1 2 3 4 ", 0, 4, "1 2 3 4"},
      {"1  2 3 4", 0, 4, ""},
      {"1\t2 3 4", 0, 4, ""},
      {"1 2.50 3 4", 0, 4, ""},
      {"1 -0 3 4", 0, 4, ""},
      {"1 2 3 04", 0, 4, ""},
      {"1 2 3 .5", 0, 4, ""},
      {"1 2 3 1e3", 0, 4, ""},
      {"1 2 3 0.00001", 0, 4, ""},
      {"1 2 3 1234567890123456", 0, 4, ""},
      {"1 2 3 \"4", 0, 4, ""},
      {"pt 1 2", 1, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TLineTokens t(platform::TextEncoding::Ansi);
    t.NoteWrittenForms(true);
    t.Split(c.line);
    // Only numbers read since the split count.
    EXPECT_EQ(t.WrittenRun(c.from, c.count), "");
    for (int k = 0; k < t.Count(); ++k) t.Float(k);
    EXPECT_EQ(t.WrittenRun(c.from, c.count), c.run);
    t.Split(c.line);
    EXPECT_EQ(t.WrittenRun(c.from, c.count), "");
  }
  // Without notes nothing is taken.
  TLineTokens t(platform::TextEncoding::Ansi);
  t.Split("1 2 3 4");
  for (int k = 0; k < t.Count(); ++k) t.Float(k);
  EXPECT_EQ(t.WrittenRun(0, 4), "");
}

// A general split after a marked one must not keep the marked tokens.
TEST(PlainNumbers, AGeneralSplitForgetsTheMarkedTokens) {
  TLineTokens t(platform::TextEncoding::Ansi);
  const std::string line = "1 2 3 4";
  const line_scan::TMarks m = line_scan::ClassifyShort<line_scan::TFast>(line.data(), line.size());
  t.SplitMarked(line, m.sep, m.special, true, line.data() + line.size());
  t.Split("5 6 \"7 8");
  EXPECT_EQ(t.Count(), 3);
  EXPECT_EQ(t.Float(0), 5.0);
  EXPECT_EQ(t.Float(2), 0.0);
}

}  // namespace
