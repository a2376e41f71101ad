/*
 * Checks reading and writing of a small text settings file, in a scratch directory. The file holds
 * one number per line: left, top, then the widths of rows 1 to 256. Reading starts from defaults
 * and overwrites them line by line, so absent lines keep the default while unreadable ones turn
 * into 0. Writing replaces the file as a whole, and a failed write must not leave a temporary file
 * behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/FileSystem.h"
#include "support/Scratch.h"
#include "transfer/DatFile.h"

namespace fs = std::filesystem;

namespace {

// The width table's index of SXF line colour n.
std::size_t Row(int n) { return static_cast<std::size_t>(n); }

class DatFileTest : public ::testing::Test {
 protected:
  void WriteBytes(const std::string& bytes) {
    std::ofstream f(dir_ / "tq58.dat", std::ios::binary);
    f << bytes;
  }
  std::string ReadBytes() {
    std::ifstream f(dir_ / "tq58.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }

  // The order of these members matters: each is initialised from the one before it, and members
  // are built in the order they are declared.
  testsupport::ScratchDir scratch_{"dat"};
  fs::path dir_ = scratch_.Path();
  std::u16string path_ = platform::FromFsPath(dir_ / "tq58.dat");
};

// The default position is 50, 50 and an unset width is -1. Row 0 is not looked at, as rows count
// from 1.
void ExpectDefaults(const TDatSettings& s) {
  EXPECT_EQ(s.left, 50);
  EXPECT_EQ(s.top, 50);
  for (std::size_t n = 1; n <= kSxfRows; ++n) EXPECT_EQ(s.wid[n], -1) << "row " << n;
}

// Lines with the given end, the numbers 3..258 as widths 1..256.
std::string NumberedLines(const std::string& eol) {
  std::string out = "-20" + eol + "7" + eol;
  for (int n = 1; n <= kSxfRows; ++n) out += std::to_string(n * 10) + eol;
  return out;
}

// This works for ASCII only: each character becomes its own byte plus a zero byte, which comes
// first in big-endian order.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

}  // namespace

// Only the last dot of the file name starts the extension, so width.tool.exe keeps its first dot,
// and the dot in the directory jw.v8 is not taken for one.
TEST(DatFileFor, ReplacesOrAddsTheExtensionOfTheFileNameOnly) {
  struct Case {
    std::u16string exe;
    std::u16string dat;
  } cases[] = {
      {u"/opt/jw/tq58", u"/opt/jw/tq58.dat"},
      {u"/opt/jw/tq58.exe", u"/opt/jw/tq58.dat"},
      {u"/opt/jw.v8/tq58", u"/opt/jw.v8/tq58.dat"},
      {u"/opt/jw/width.tool.exe", u"/opt/jw/width.tool.dat"},
      {u"/opt/外部/線幅", u"/opt/外部/線幅.dat"},
  };
  for (const auto& c : cases) EXPECT_EQ(DatFileFor(c.exe), c.dat);
}

TEST_F(DatFileTest, MissingFileGivesDefaults) {
  TDatSettings s;
  // Values unlike the defaults are put in first, so a failed read has to reset the settings and
  // not just leave them.
  s.left = 3;
  s.wid[5] = 9;
  EXPECT_FALSE(ReadDatFile(path_, s));
  ExpectDefaults(s);
}

TEST_F(DatFileTest, DirectoryInPlaceOfTheFileGivesDefaults) {
  fs::create_directory(dir_ / "tq58.dat");
  TDatSettings s;
  s.top = 1;
  EXPECT_FALSE(ReadDatFile(path_, s));
  ExpectDefaults(s);
}

TEST_F(DatFileTest, WritesUtf8WithMarkAndCrLfAfterEveryLine) {
  TDatSettings s;
  s.left = -1200;
  s.top = 35;
  s.wid[1] = 25;
  s.wid[256] = 0;
  ASSERT_TRUE(WriteDatFile(path_, s).ok);

  std::string expected = "\xEF\xBB\xBF-1200\r\n35\r\n25\r\n";
  for (int n = 2; n <= 255; ++n) expected += "-1\r\n";
  expected += "0\r\n";
  EXPECT_EQ(ReadBytes(), expected);
}

TEST_F(DatFileTest, ReadsBackWhatItWrote) {
  TDatSettings s;
  s.left = -5;
  s.top = -77;
  // Multiples of 3 stay unset and the other rows differ from each other, so rows shifted by one
  // would not compare equal.
  for (int n = 1; n <= kSxfRows; ++n) s.wid[Row(n)] = (n % 3 == 0) ? -1 : n * 7;
  s.wid[100] = 45000;  // out of range values are kept as read
  ASSERT_TRUE(WriteDatFile(path_, s).ok);

  TDatSettings back;
  ASSERT_TRUE(ReadDatFile(path_, back));
  EXPECT_EQ(back.left, -5);
  EXPECT_EQ(back.top, -77);
  for (std::size_t n = 1; n <= kSxfRows; ++n) EXPECT_EQ(back.wid[n], s.wid[n]) << "row " << n;
}

TEST_F(DatFileTest, ReadsAnyMarkAndAnyLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf8 mark crlf", "\xEF\xBB\xBF" + NumberedLines("\r\n")},
      {"no mark lf", NumberedLines("\n")},
      {"no mark cr", NumberedLines("\r")},
      {"no mark, no end on the last line",
       NumberedLines("\n").substr(0, NumberedLines("\n").size() - 1)},
      {"utf16 le", Utf16(NumberedLines("\r\n"), false)},
      {"utf16 be", Utf16(NumberedLines("\n"), true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.bytes);
    // A fresh object per case keeps the numbers of the previous case from hiding a failed read.
    TDatSettings s;
    ASSERT_TRUE(ReadDatFile(path_, s));
    EXPECT_EQ(s.left, -20);
    EXPECT_EQ(s.top, 7);
    for (int n = 1; n <= kSxfRows; ++n) ASSERT_EQ(s.wid[Row(n)], n * 10) << "row " << n;
  }
}

TEST_F(DatFileTest, ShortFileKeepsDefaultsForMissingLines) {
  WriteBytes("120\r\n80\r\n30\r\n");
  TDatSettings s;
  ASSERT_TRUE(ReadDatFile(path_, s));
  EXPECT_EQ(s.left, 120);
  EXPECT_EQ(s.top, 80);
  EXPECT_EQ(s.wid[1], 30);
  for (std::size_t n = 2; n <= kSxfRows; ++n) ASSERT_EQ(s.wid[n], -1) << "row " << n;
}

TEST_F(DatFileTest, LinesThatAreNoNumberGiveZero) {
  // Empty, text, decimal, and a width left unset by an empty trailing part.
  WriteBytes("\r\nabc\r\n1.5\r\n 25\r\n25 \r\n$10\r\n-9\r\n");
  TDatSettings s;
  ASSERT_TRUE(ReadDatFile(path_, s));
  EXPECT_EQ(s.left, 0);
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.wid[1], 0);
  EXPECT_EQ(s.wid[2], 25);
  EXPECT_EQ(s.wid[3], 0);
  // A dollar sign marks a hexadecimal number, so $10 is 16.
  EXPECT_EQ(s.wid[4], 16);
  EXPECT_EQ(s.wid[5], -9);
  // The file ends after row 5, so this row keeps the default -1 and not the 0 of an unreadable
  // line.
  EXPECT_EQ(s.wid[6], -1);
}

TEST_F(DatFileTest, LinesAfterTheLastWidthAreIgnored) {
  WriteBytes(NumberedLines("\r\n") + "999\r\n888\r\n");
  TDatSettings s;
  ASSERT_TRUE(ReadDatFile(path_, s));
  EXPECT_EQ(s.wid[255], 2550);
  EXPECT_EQ(s.wid[256], 2560);
}

TEST_F(DatFileTest, WriteReplacesALongerOldFileWhole) {
  WriteBytes(NumberedLines("\r\n") + std::string(5000, 'x'));
  TDatSettings s;
  ASSERT_TRUE(WriteDatFile(path_, s).ok);
  const std::string bytes = ReadBytes();
  // The defaults give 3 bytes of mark, two position lines of 4 bytes (50 and CR LF) and 256 width
  // lines of 4 bytes (-1 and CR LF), 1035 bytes in all.
  EXPECT_EQ(bytes.size(), 3u + 2 * 4 + 256 * 4);
  EXPECT_EQ(bytes.find('x'), std::string::npos);
}

TEST_F(DatFileTest, FailedWriteReportsItAndLeavesNothingBehind) {
  const std::u16string inMissingDir = platform::FromFsPath(dir_ / "gone" / "tq58.dat");
  EXPECT_FALSE(WriteDatFile(inMissingDir, TDatSettings{}).ok);
  // The save must not create the missing directory on its way to failing.
  EXPECT_FALSE(fs::exists(dir_ / "gone"));

  // A directory that cannot be replaced by a file: the save fails after its
  // temporary file was written, and that file must not stay beside it.
  fs::create_directories(dir_ / "tq58.dat" / "keep");
  EXPECT_FALSE(WriteDatFile(path_, TDatSettings{}).ok);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "tq58.dat");
  }
  EXPECT_EQ(entries, 1);
}
