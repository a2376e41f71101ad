// Loading whole text files from disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileSystem.h"
#include "platform/TextFile.h"
#include "support/Scratch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder. scratch_ must stay declared before dir_, because members
// are initialised in that order and dir_ takes its path from it.
class LoadTextFileTest : public testing::Test {
 protected:
  std::u16string Write(const char* name, const std::string& bytes) {
    // The unnamed stream dies at the end of this statement, which closes the file before its path
    // is handed out. Binary mode keeps "\r\n" as it is on Windows.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return FromFsPath(dir_ / name);
  }

  testsupport::ScratchDir scratch_{"load"};
  fs::path dir_ = scratch_.Path();
};

TEST_F(LoadTextFileTest, ReadsAndDecodesByMark) {
  std::u16string text;
  TextLoadResult r = LoadTextFile(Write("u8", "\xEF\xBB\xBFlc101\r\n\xE7\xB7\x9A"), text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.encoding, TextEncoding::Utf8);
  EXPECT_EQ(text, u"lc101\r\n線");

  // Without a mark the bytes count as ANSI; 90 FC is 線 in code page 932. The same text object is
  // passed again, so leftovers of the first load would show.
  r = LoadTextFile(Write("ansi", "lc101\r\n\x90\xFC"), text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.encoding, TextEncoding::Ansi);
  EXPECT_EQ(text, u"lc101\r\n線");

  r = LoadTextFile(Write("empty", ""), text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.encoding, TextEncoding::Ansi);
  EXPECT_TRUE(text.empty());
}

TEST_F(LoadTextFileTest, ReadsFilesLargerThanOneBuffer) {
  std::string bytes = "\xFF\xFE";
  // Units 999, 1999 and so on to 299999 are line feeds, 300 in all, and the text ends with one, so
  // no 301st line is expected. The explicit length 2 keeps the NUL byte.
  for (int k = 0; k < 300000; ++k)
    bytes += (k % 1000 == 999) ? std::string("\n\0", 2) : std::string("a\0", 2);
  std::u16string text;
  const TextLoadResult r = LoadTextFile(Write("big", bytes), text);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.encoding, TextEncoding::Utf16LE);
  ASSERT_EQ(text.size(), 300000u);
  EXPECT_EQ(SplitLines(text).size(), 300u);
}

TEST_F(LoadTextFileTest, FailuresSayWhyAndClearTheText) {
  const std::u16string missing = FromFsPath(dir_ / "missing.txt");
  fs::create_directory(dir_ / "folder");
  const struct {
    const char* name;
    std::u16string path;
  } cases[] = {{"missing", missing},
               {"folder", FromFsPath(dir_ / "folder")},
               {"below a file", Write("plain", "x") + u"/child.txt"},
               {"empty name", u""}};
  for (const auto& c : cases) {
    // Filled afresh in each pass, so an empty text afterwards proves that the failing load cleared
    // it.
    std::u16string text = u"stale";
    const TextLoadResult r = LoadTextFile(c.path, text);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_TRUE(text.empty()) << c.name;
  }
  std::u16string text;
  EXPECT_NE(LoadTextFile(missing, text).error.find("missing.txt"), std::string::npos);
}

}  // namespace
}  // namespace platform
