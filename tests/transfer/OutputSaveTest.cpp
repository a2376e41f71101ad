/*
 * Saves queued lines with SaveTempFile into a scratch folder and compares the file byte for byte.
 * MojiCode, set before the save, chooses between UTF-8 with a signature and the ANSI encoding. The
 * failure tests check that a save returning false fills IoError and leaves the queue, the folders
 * and any stray temporary file in the state expected, and that a later success clears IoError.
 * TSaveFailure picks what happens to the target when a save fails.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/Permissions.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

namespace fs = std::filesystem;
using writertest::LineList;
using writertest::Lines;
using writertest::ReadBytes;
using writertest::ScratchDir;
using writertest::WriteBytes;

namespace {

const std::string kBom = "\xEF\xBB\xBF";

struct EncodingCase {
  const char* name;
  bool mojiCode;
  LineList lines;  // UTF-8 texts queued with SendMem
  std::string bytes;
};

// An empty queue still gives a file, holding the single line hq. In the ANSI cases the Japanese
// text becomes two bytes per character, and a Hangul character, which that code page lacks,
// becomes one question mark; UTF-8 keeps it. Line breaks inside a queued line are written as they
// are.
const EncodingCase kEncodingCases[] = {
    {"NothingQueuedAnsi", false, {}, "hq\r\n"},
    {"NothingQueuedUtf8", true, {}, kBom + "hq\r\n"},
    {"AsciiAnsi", false, {"hd", "0 0 1 0"}, "hd\r\n0 0 1 0\r\n"},
    {"AsciiUtf8", true, {"hd", "0 0 1 0"}, kBom + "hd\r\n0 0 1 0\r\n"},
    {"JapaneseAnsi",
     false,
     {"ch 0 0 1 0 \"寸法", "cn\"$<ゴ>"},
     "ch 0 0 1 0 \"\x90\xA1\x96\x40\r\ncn\"$<\x83\x53>\r\n"},
    {"JapaneseUtf8", true, {"ch 0 0 1 0 \"寸法"}, kBom + "ch 0 0 1 0 \"寸法\r\n"},
    {"MissingCharacterAnsi", false, {"ch 0 0 1 0 \"a한b"}, "ch 0 0 1 0 \"a?b\r\n"},
    {"MissingCharacterUtf8", true, {"ch 0 0 1 0 \"a한b"}, kBom + "ch 0 0 1 0 \"a한b\r\n"},
    {"EmptyLineAndQuoteAtEnd", false, {"", "a\"", "b"}, "\r\na\"\r\nb\r\n"},
    {"LineBreakInsideALine", false, {"a\r\nb", "c"}, "a\r\nb\r\nc\r\n"},
};

class SaveEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SaveEncoding, WritesTheExactBytes) {
  const EncodingCase& c = GetParam();
  ScratchDir dir;
  TJGdata g;
  g.MojiCode = c.mojiCode;
  for (const auto& line : c.lines) g.SendMem(writertest::Utf16(line));
  ASSERT_TRUE(g.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir.Path() / "JWC_TEMP.TXT"), c.bytes);
  EXPECT_TRUE(g.IoError.empty());
}

INSTANTIATE_TEST_SUITE_P(Save, SaveEncoding, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(OutputSave, AfterStopOnlyTheEmptyMarker) {
  ScratchDir dir;
  TJGdata g;
  g.SendMem(u"hd");
  // Stopping drops the queued hd, so the save behaves as if nothing had ever been queued.
  g.StopJwwGaibu();
  ASSERT_TRUE(g.SaveTempFile(dir.File("t.txt")));
  EXPECT_EQ(ReadBytes(dir.Path() / "t.txt"), "hq\r\n");
}

TEST(OutputSave, SavingKeepsTheBufferAndRepeats) {
  ScratchDir dir;
  TJGdata g;
  g.SendMem(u"hd");
  g.SendMem(u"lg0");
  ASSERT_TRUE(g.SaveTempFile(dir.File("a.txt")));
  EXPECT_EQ(Lines(g), (LineList{"hd", "lg0"}));
  const std::string first = ReadBytes(dir.Path() / "a.txt");
  ASSERT_TRUE(g.SaveTempFile(dir.File("a.txt")));
  EXPECT_EQ(ReadBytes(dir.Path() / "a.txt"), first);
  EXPECT_EQ(first, "hd\r\nlg0\r\n");
}

TEST(OutputSave, ReplacesALongerFileWhole) {
  ScratchDir dir;
  // The old file is far longer than the four new bytes, so any tail left from it would show in the
  // comparison.
  WriteBytes(dir.Path() / "t.txt", std::string(5000, 'x'));
  TJGdata g;
  g.SendMem(u"hd");
  ASSERT_TRUE(g.SaveTempFile(dir.File("t.txt")));
  EXPECT_EQ(ReadBytes(dir.Path() / "t.txt"), "hd\r\n");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.txt"});
}

// A reader holding the old file (here: a second name for it) keeps seeing the
// whole old content: the new content arrives under the name by a rename, and
// the old file is never truncated and rewritten in place.
TEST(OutputSave, ReplacesByRenameNotInPlace) {
  ScratchDir dir;
  WriteBytes(dir.Path() / "t.txt", "old\r\n");
  fs::create_hard_link(dir.Path() / "t.txt", dir.Path() / "held.txt");
  TJGdata g;
  g.SendMem(u"new");
  ASSERT_TRUE(g.SaveTempFile(dir.File("t.txt")));
  EXPECT_EQ(ReadBytes(dir.Path() / "t.txt"), "new\r\n");
  EXPECT_EQ(ReadBytes(dir.Path() / "held.txt"), "old\r\n");
  auto entries = dir.Entries();
  // A directory is listed in no particular order, so the names are sorted before comparing.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"held.txt", "t.txt"}));
}

TEST(OutputSave, MissingFolderFailsWithoutCreatingAnything) {
  ScratchDir dir;
  TJGdata g;
  g.SendMem(u"hd");
  // With no folder there is neither a target to delete nor one to keep, so both modes must fail
  // alike, and the missing folder must not be made on the way.
  for (TSaveFailure mode : {TSaveFailure::DeleteTarget, TSaveFailure::KeepTarget}) {
    EXPECT_FALSE(g.SaveTempFile(dir.File("nowhere/JWC_TEMP.TXT"), mode));
    EXPECT_FALSE(g.IoError.empty());
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_EQ(Lines(g), (LineList{"hd"}));
}

TEST(OutputSave, TargetThatIsAFolderFails) {
  ScratchDir dir;
  fs::create_directory(dir.Path() / "JWC_TEMP.TXT");
  // The file inside makes the folder non-empty, so the test also shows that a failed save does not
  // clear away its contents.
  WriteBytes(dir.Path() / "JWC_TEMP.TXT" / "inside", "keep");
  TJGdata g;
  g.SendMem(u"hd");
  EXPECT_FALSE(g.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_FALSE(g.IoError.empty());
  EXPECT_TRUE(fs::is_directory(dir.Path() / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir.Path() / "JWC_TEMP.TXT" / "inside"), "keep");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"JWC_TEMP.TXT"});  // no temporary left
}

TEST(OutputSave, SuccessClearsAnEarlierError) {
  ScratchDir dir;
  TJGdata g;
  g.SendMem(u"hd");
  // The failed save comes first so that IoError is really set; otherwise the last check would pass
  // on a fresh document.
  ASSERT_FALSE(g.SaveTempFile(dir.File("nowhere/t.txt")));
  ASSERT_TRUE(g.SaveTempFile(dir.File("t.txt")));
  EXPECT_TRUE(g.IoError.empty());
}

// Windows folders have no write permission to take away.
#ifndef _WIN32
TEST(OutputSave, ReadOnlyFolderLeavesTheFileAsItWas) {
  // A privileged user such as root can write whatever the mode bits say, and the saves would then
  // succeed.
  if (!testsupport::PermissionsBind()) GTEST_SKIP() << testsupport::kPermissionsDoNotBind;
  ScratchDir dir;
  const fs::path sub = dir.Path() / "ro";
  fs::create_directory(sub);
  WriteBytes(sub / "t.txt", "old\r\n");
  // On POSIX, creating, renaming or deleting a name needs write permission on the folder, not on
  // the file. Read and search permission stay, so t.txt can still be opened and compared.
  fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
  TJGdata g;
  g.SendMem(u"new");
  // Neither a new file nor a deletion is possible there.
  for (TSaveFailure mode : {TSaveFailure::KeepTarget, TSaveFailure::DeleteTarget}) {
    // The checks in this loop are EXPECT, not ASSERT: an ASSERT would leave the test at once and
    // skip the line that gives the permissions back.
    EXPECT_FALSE(g.SaveTempFile(platform::FromFsPath(sub / "t.txt"), mode));
    EXPECT_FALSE(g.IoError.empty());
    EXPECT_EQ(ReadBytes(sub / "t.txt"), "old\r\n");
  }
  // Without write permission restored, the contents of the folder could not be removed afterwards.
  fs::permissions(sub, fs::perms::owner_all);
  // Counts the entries: only t.txt may be there, with no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(sub), fs::directory_iterator()), 1);
}
#endif

}  // namespace
