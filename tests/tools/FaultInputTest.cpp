// tq58-batch on inputs at the edges of what a host or a user could hand it:
// it ends normally, and what it writes reads back with the same tally.
// Settings files of garbage or of a million lines read as the window reads
// them.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tools/FaultSupport.h"

namespace {

using fault::fs::path;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

std::string Empty() { return {}; }
std::string Utf8MarkOnly() { return kUtf8Mark; }
std::string Utf16LEMarkOnly() { return "\xFF\xFE"; }
std::string Utf16BEMarkOnly() { return "\xFE\xFF"; }

// One 50 MB line: a text whose content must come back whole.
std::string HugeLine() {
  return "lw10\r\nlc101\r\n0 0 10 0\r\nch 0 0 10 0 \"" + std::string(50u << 20, 'a');
}

// A line of a million tokens: a solid takes its first points, the rest is
// ignored.
std::string MillionTokens() {
  std::string s = "lw10\r\nlc102\r\n0 0 10 0\r\nsl 0 0 10 0 10 10 0 10";
  s.reserve(s.size() + 2 * 1000000);
  for (int i = 8; i < 1000000; ++i) s += " 7";
  return s + "\r\n";
}

std::string Garbage() {
  std::mt19937 rng(58);
  std::string s(1u << 20, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

std::string BadUtf8AfterMark() {
  return std::string(kUtf8Mark) +
         "lw10\r\nlc101\r\n0 0 10 0\r\nch 0 0 10 0 \"a\xFF\xFE\xC0\xAF\xED\xA0\x80z\r\n"
         "lc1\xE3\x81\r\n1 1 5 5\r\nlc103\r\n2 2 9 9 \xF8\x88\x80\x80\x80\r\n";
}

std::string OddUtf16LE() {
  const char units[] =
      "l\0w\0001\0000\0\r\0\n\0l\0c\0001\0000\0001\0\r\0\n\0000\0 \0000\0 \0"
      "1\0000\0 \0000\0\r\0\n\0";
  return "\xFF\xFE" + std::string(units, sizeof units - 1) + "7";
}

std::string OddUtf16BE() {
  const char units[] =
      "\0l\0w\0001\0000\0\r\0\n\0l\0c\0001\0000\0001\0\r\0\n\0000\0 \0000\0 \0"
      "1\0000\0 \0000";
  return "\xFE\xFF" + std::string(units, sizeof units - 1) + "\r";
}

std::string HugeLineKept() { return "ch 0 0 10 0 \"" + std::string(50u << 20, 'a') + "\r\n"; }
std::string SolidKept() { return "sl 0 0 10 0 10 10 0 10\r\n"; }

struct InputCase {
  const char* name;
  std::string (*make)();
  bool utf8Out;                     // written back in UTF-8 with its mark
  std::string (*kept)() = nullptr;  // a line the output must hold
};

const InputCase kInputs[] = {
    {"FiftyMegabyteLine", HugeLine, false, HugeLineKept},
    {"MillionTokenLine", MillionTokens, false, SolidKept},
    {"InvalidUtf8AfterMark", BadUtf8AfterMark, true},
    {"OddByteAfterUtf16LEMark", OddUtf16LE, false},
    {"OddByteAfterUtf16BEMark", OddUtf16BE, false},
};

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// values past U+10FFFF.
bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, cp = b & 0x07;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

class FaultInput : public testing::TestWithParam<InputCase> {};

TEST_P(FaultInput, EndsNormallyAndWritesAFileThatReadsBack) {
  const InputCase& c = GetParam();
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  const path out = dir / "out.txt";
  const std::string bytes = c.make();
  fault::WriteAll(in, bytes);

  const fault::RunResult tally = fault::RunBatch({"--count", in.string()});
  ASSERT_TRUE(tally.exited) << "signal " << tally.signal;
  ASSERT_EQ(tally.status, 0) << tally.err;

  const fault::RunResult r =
      fault::RunBatch({"--set", "1=25", "--set", "2=0", "--out", out.string(), in.string()});
  ASSERT_TRUE(r.exited) << "signal " << r.signal;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fault::ReadAll(in), bytes) << "the input was touched";

  const std::string saved = fault::ReadAll(out);
  const std::string head = (c.utf8Out ? std::string(kUtf8Mark) : std::string()) + "hd\r\n";
  EXPECT_EQ(saved.rfind(head, 0), 0u) << saved.substr(0, 40);
  EXPECT_TRUE(saved.ends_with("\r\n"));
  if (c.utf8Out) {
    EXPECT_TRUE(ValidUtf8(saved)) << "the UTF-8 file written is not valid UTF-8";
  }

  if (c.kept != nullptr) {
    EXPECT_NE(saved.find(c.kept()), std::string::npos) << "a line was not written back";
  }

  // Read back, the output has the input's tally.
  const fault::RunResult back = fault::RunBatch({"--count", out.string()});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, tally.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultInput, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<InputCase>& i) { return i.param.name; });

// Files from which the reader takes nothing a host writes: nothing to
// rewrite, so they are refused, whatever was asked, and stay as they were.
std::string ReadmeText() {
  return "# Notes\n\nThis is a plain text file.\nIt has four words\nand 1 2 3\n";
}
std::string CoordinatesOnly() { return "0 0 0 0\r\nab cd ef gh\r\n"; }

struct RefusedCase {
  const char* name;
  std::string (*make)();
};

const RefusedCase kRefused[] = {
    {"EmptyFile", Empty},
    {"Utf8MarkOnly", Utf8MarkOnly},
    {"Utf16LEMarkOnly", Utf16LEMarkOnly},
    {"Utf16BEMarkOnly", Utf16BEMarkOnly},
    {"BinaryGarbage", Garbage},
    {"PlainText", ReadmeText},
    {"FourWordLinesOnly", CoordinatesOnly},
};

class FaultRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(FaultRefused, ExitsWithOneAndLeavesTheFile) {
  testsupport::ScratchDir dir;
  const path in = dir / "JWC_TEMP.TXT";
  const std::string bytes = GetParam().make();
  fault::WriteAll(in, bytes);
  const std::vector<std::vector<std::string> > asks = {
      {"--count", in.string()},
      {"--dry-run", in.string()},
      {"--set", "1=25", in.string()},
      {"--set", "1=25", "--out", (dir / "out.txt").string(), in.string()}};
  for (const auto& args : asks) {
    SCOPED_TRACE(args.front());
    const fault::RunResult r = fault::RunBatch(args);
    ASSERT_TRUE(r.exited) << "signal " << r.signal;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tq58-batch: '" + in.string() +
                         "' is no transfer file: no line in it reads as a header, attribute or "
                         "entity line; it was left as it was\n");
    EXPECT_EQ(fault::ReadAll(in), bytes);
    EXPECT_EQ(fault::Listing(dir.Path()), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultRefused, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& i) { return i.param.name; });

// Settings files that no program wrote: tq58-batch --widths reads them with
// the window's reader and applies what they hold.

std::string GarbageLines() {
  std::string s;
  for (int i = 0; i < 300; ++i) s += "#!x" + std::to_string(i) + "?\r\n";
  return s;
}

std::string GarbageBytes() {
  std::mt19937 rng(5858);
  std::string s(1u << 16, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

// Rows n = 1..256 get n * 100, then the lines go on to a million.
std::string MillionLines() {
  std::string s = "10\r\n20\r\n";
  for (int n = 1; n <= 256; ++n) s += std::to_string(n * 100) + "\r\n";
  for (int i = 258; i < 1000000; ++i) s += "99\n";
  return s;
}

struct SettingsCase {
  const char* name;
  std::string (*make)();
  int (*width)(int row);  // the width row takes; nullptr: anything in -1..30000
};

const SettingsCase kSettings[] = {
    {"GarbageLines", GarbageLines, [](int) { return 0; }},
    {"GarbageBytes", GarbageBytes, nullptr},
    {"MillionLines", MillionLines, [](int row) { return row * 100; }},
};

class FaultSettings : public testing::TestWithParam<SettingsCase> {};

TEST_P(FaultSettings, ReadWithoutCrashAndApplied) {
  const SettingsCase& c = GetParam();
  testsupport::ScratchDir dir;
  const path dat = dir / "tq58.dat";
  fault::WriteAll(dat, c.make());
  // One line in each SXF line colour, so that every row shows its width.
  std::string transfer = "lw10\r\n";
  for (int row = 1; row <= 256; ++row) {
    transfer += "lc" + std::to_string(100 + row) + "\r\n0 0 " + std::to_string(row) + " 0\r\n";
  }
  const path in = dir / "JWC_TEMP.TXT";
  fault::WriteAll(in, transfer);

  const fault::RunResult r = fault::RunBatch({"--count", "--widths", dat.string(), in.string()});
  ASSERT_TRUE(r.exited) << "signal " << r.signal;
  ASSERT_EQ(r.status, 0) << r.err;
  // "row <TAB> name <TAB> count <TAB> width" after a heading line.
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  int rows = 0;
  while (std::getline(lines, line)) {
    const int row = std::stoi(line);
    const int width = std::stoi(line.substr(line.rfind('\t') + 1));
    ++rows;
    if (c.width != nullptr) {
      EXPECT_EQ(width, c.width(row)) << "row " << row;
    } else {
      EXPECT_GE(width, -1) << "row " << row;
      EXPECT_LE(width, 30000) << "row " << row;
    }
  }
  EXPECT_EQ(rows, 256);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultSettings, testing::ValuesIn(kSettings),
                         [](const testing::TestParamInfo<SettingsCase>& i) {
                           return i.param.name;
                         });

}  // namespace
