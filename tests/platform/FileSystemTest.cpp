// Paths, file tests and the all-or-nothing file replacement.
// POSIX behaviour (links, permission bits, fork); Windows has WinFileSystemTest.cpp.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/Files.h"
#include "support/Permissions.h"
#include "support/Scratch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Tries path conversion, ExecutablePath, IsFile, RemoveFile and ReplaceFile on real files.
// FileSystemTest gives each test a scratch folder, dir_, which the test fills with files, folders
// and links before it calls the function and reads back what is on disk. Many tests also compare
// the folder's listing, because a temporary file left behind would show up there as an extra name.
// The ReplaceFileFailure tests run once for each OnWriteFailure value, since the two differ in
// what may remain of the old file.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is closed and its bytes written before the caller's next
// statement.
void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

class FileSystemTest : public testing::Test {
 protected:
  // The functions under test take UTF-16 paths, while the tests build theirs as fs::path.
  std::u16string U(const fs::path& p) const { return FromFsPath(p); }

  // Must stay declared before dir_, which is initialised from it.
  testsupport::ScratchDir scratch_{"platform"};
  fs::path dir_ = scratch_.Path();
};

TEST_F(FileSystemTest, PathsConvertThroughUtf8) {
  EXPECT_EQ(ToFsPath(u"/tmp/線幅.dat").native(), "/tmp/\xE7\xB7\x9A\xE5\xB9\x85.dat");
  EXPECT_EQ(FromFsPath(fs::path("/tmp/\xE7\xB7\x9A.dat")), u"/tmp/線.dat");
  // D83D DE00 is one character, 10000 + (3D << 10) + 200 = 1F600 in hex, so it must become one
  // four-byte sequence and not two of three bytes.
  EXPECT_EQ(ToFsPath(u"a\xD83D\xDE00").native(), "a\xF0\x9F\x98\x80");
  // Names that are no valid text still give a usable, visible result.
  EXPECT_EQ(ToFsPath(u"a\xD800"
                     "b")
                .native(),
            "a\xEF\xBF\xBD"
            "b");
  // FF never occurs in UTF-8. The literal is split because "b" would otherwise be read as another
  // digit of the hex escape.
  EXPECT_EQ(FromFsPath(fs::path("a\xFF"
                                "b")),
            u"a\xFFFD"
            "b");
}

TEST_F(FileSystemTest, ExecutablePathIsThisTestProgram) {
  const fs::path exe = ToFsPath(ExecutablePath());
  EXPECT_TRUE(exe.is_absolute());
  // Tied to the name of the test executable: renaming the build target breaks this check.
  EXPECT_EQ(exe.filename(), "test_platform");
  EXPECT_TRUE(fs::is_regular_file(exe));
}

TEST_F(FileSystemTest, IsFileOnlyForRegularFilesFollowingLinks) {
  WriteBytes(dir_ / "file", "x");
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "file", dir_ / "link");
  fs::create_symlink(dir_ / "missing", dir_ / "dangling");
  fs::create_symlink(dir_ / "folder", dir_ / "folderlink");

  // "file/x" goes through a regular file as if it were a folder, which must give false like a
  // missing name.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {{"file", true},      {"link", true},        {"folder", false}, {"missing", false},
               {"dangling", false}, {"folderlink", false}, {"file/x", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFile(U(dir_ / c.name)), c.expected) << c.name;
  EXPECT_FALSE(IsFile(u""));
}

TEST_F(FileSystemTest, RemoveFileDeletesFilesOnly) {
  WriteBytes(dir_ / "file", "x");
  WriteBytes(dir_ / "target", "x");
  fs::create_directory(dir_ / "folder");
  fs::create_symlink(dir_ / "target", dir_ / "link");

  EXPECT_TRUE(RemoveFile(U(dir_ / "file")));
  EXPECT_FALSE(fs::exists(dir_ / "file"));
  EXPECT_FALSE(RemoveFile(U(dir_ / "file")));  // already gone
  // The folder is empty, so a plain remove would succeed; RemoveFile has to refuse it because it
  // is a folder.
  EXPECT_FALSE(RemoveFile(U(dir_ / "folder")));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_FALSE(RemoveFile(U(dir_ / "nofolder" / "file")));
  EXPECT_FALSE(RemoveFile(u""));
  // A link is removed, not what it points to.
  EXPECT_TRUE(RemoveFile(U(dir_ / "link")));
  // is_symlink looks at the link itself, whereas exists would follow it.
  EXPECT_FALSE(fs::is_symlink(dir_ / "link"));
  EXPECT_TRUE(fs::exists(dir_ / "target"));
}

TEST_F(FileSystemTest, ReplaceFileCreatesAndReplacesWholeContent) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteResult r = ReplaceFile(U(p), "first, a long content\r\n", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadBytes(p), "first, a long content\r\n");

  // Shorter than the 23 bytes before it, so writing over the old file without cutting it would
  // leave a tail of 19 bytes.
  r = ReplaceFile(U(p), "hq\r\n", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadBytes(p), "hq\r\n");

  // Empty content is valid and must leave an empty file, not remove it.
  r = ReplaceFile(U(p), "", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::file_size(p), 0u);
  EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_F(FileSystemTest, ReplaceFileWritesLargeContentAndUnicodeNames) {
  std::string big(3 << 20, '\0');
  // The k / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is
  // 1. A block written twice or in the wrong place would therefore show.
  for (std::size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7 + k / 251);
  const fs::path p = dir_ / "\xE7\xB7\x9A\xE5\xB9\x85.dat";
  const WriteResult r = ReplaceFile(u"" + U(dir_) + u"/線幅.dat", big, OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  // Compared inside EXPECT_TRUE so that a failure does not print three megabytes.
  EXPECT_TRUE(ReadBytes(p) == big);
}

TEST_F(FileSystemTest, ReplaceFileAcceptsTheLongestFileName) {
  // The temporary name must not be longer than the name being written.
  const std::string name(255, 'n');
  const WriteResult r = ReplaceFile(U(dir_ / name), "hq\r\n", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{name});
}

TEST_F(FileSystemTest, ReplaceFileKeepsPermissionsAndLinks) {
  const fs::path real = dir_ / "real.dat";
  WriteBytes(real, "old");
  // Mode 640 differs from the 644 a new file gets under the common umask 022, so a replacement
  // that forgot to copy the bits is noticed.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(real, dir_ / "link.dat");

  // Renaming a new file onto the link's own path would turn the link into a plain file; the
  // replacement has to happen at its target.
  const WriteResult r = ReplaceFile(U(dir_ / "link.dat"), "new", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.dat"));
  EXPECT_EQ(ReadBytes(real), "new");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

struct FailCase {
  const char* name;
  OnWriteFailure onFailure;
};

// FileSystemTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ReplaceFileFailure : public FileSystemTest, public testing::WithParamInterface<FailCase> {};

TEST_P(ReplaceFileFailure, MissingFolderCreatesNothing) {
  const fs::path p = dir_ / "nofolder" / "JWC_TEMP.TXT";
  const WriteResult r = ReplaceFile(U(p), "hq\r\n", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  // The message must name the path that failed.
  EXPECT_NE(r.error.find("nofolder"), std::string::npos) << r.error;
  EXPECT_TRUE(testsupport::SortedNames(dir_).empty());
}

TEST_P(ReplaceFileFailure, FolderAtThePathIsNeverTouched) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  // With a file inside, the test also shows that DeleteTarget does not clear away a folder
  // standing at the path.
  fs::create_directory(p);
  WriteBytes(p / "inside", "x");
  const WriteResult r = ReplaceFile(U(p), "hq\r\n", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(fs::is_directory(p));
  EXPECT_EQ(ReadBytes(p / "inside"), "x");
  EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
}

TEST_P(ReplaceFileFailure, FileInPlaceOfTheFolderFails) {
  WriteBytes(dir_ / "plain", "x");
  const WriteResult r = ReplaceFile(U(dir_ / "plain" / "JWC_TEMP.TXT"), "hq", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ReadBytes(dir_ / "plain"), "x");
  EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"plain"});
}

// A write cut short by the file size limit stands in for a full disk: it fails
// part way through the data, after the temporary file was created.
TEST_P(ReplaceFileFailure, WriteErrorLeavesNoTemporaryFile) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteBytes(p, "old content");
  const OnWriteFailure onFailure = GetParam().onFailure;
  const std::u16string path = U(p);

  // The size limit applies to a whole process, so it is set in a child and the test program itself
  // stays unlimited.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process; once ignored, the write fails with EFBIG and
    // ReplaceFile can report it.
    std::signal(SIGXFSZ, SIG_IGN);
    // The content is 100000 bytes, so the limit of 1000 is reached after the file has been created
    // and partly written.
    const rlimit limit{1000, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult r = ReplaceFile(path, std::string(100000, 'x'), onFailure);
    // _exit leaves without running the fixture's destructors or flushing buffers copied from the
    // parent, so the child neither removes the scratch folder nor prints output twice. Code 0
    // means that the failure was reported and named the file.
    _exit(!r.ok && r.error.find("JWC_TEMP.TXT") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // False if a signal ended the child, in which case there is no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report its failure";

  if (onFailure == OnWriteFailure::KeepTarget) {
    EXPECT_EQ(ReadBytes(p), "old content");
    EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
  } else {
    // DeleteTarget gives up the old file as well, so neither it nor a temporary file may remain.
    EXPECT_TRUE(testsupport::SortedNames(dir_).empty());
  }
}

TEST_P(ReplaceFileFailure, ReadOnlyFileIsNotOverwritten) {
  // Permission bits do not hold back a process running as root, so the test would prove nothing
  // there.
  if (!testsupport::PermissionsBind()) GTEST_SKIP() << testsupport::kPermissionsDoNotBind;
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteBytes(p, "old content");
  // The folder stays writable, so a rename over the file would still succeed; ReplaceFile has to
  // refuse because of the file's own bits. For the same reason DeleteTarget is able to delete it.
  fs::permissions(p, fs::perms::owner_read);
  const WriteResult r = ReplaceFile(U(p), "new", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  if (GetParam().onFailure == OnWriteFailure::KeepTarget) {
    EXPECT_EQ(ReadBytes(p), "old content");
    EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
  } else {
    EXPECT_TRUE(testsupport::SortedNames(dir_).empty());
  }
}

TEST_P(ReplaceFileFailure, ReadOnlyFolderFails) {
  if (!testsupport::PermissionsBind()) GTEST_SKIP() << testsupport::kPermissionsDoNotBind;
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteBytes(p, "old content");
  // Without write permission the folder can still be listed and its files read, but no name in it
  // can be created, renamed or removed.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  const WriteResult r = ReplaceFile(U(p), "new", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  // Deleting needs the folder too, so the old file stays either way.
  EXPECT_EQ(ReadBytes(p), "old content");
  EXPECT_EQ(testsupport::SortedNames(dir_), std::vector<std::string>{"JWC_TEMP.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Both, ReplaceFileFailure,
                         testing::Values(FailCase{"KeepTarget", OnWriteFailure::KeepTarget},
                                         FailCase{"DeleteTarget", OnWriteFailure::DeleteTarget}),
                         [](const testing::TestParamInfo<FailCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(FileSystemTest, ReplaceFileWithEmptyPathFails) {
  // DeleteTarget is the mode that goes on to delete after a failure, so it is the one tried with
  // no path at all.
  const WriteResult r = ReplaceFile(u"", "x", OnWriteFailure::DeleteTarget);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
}  // namespace platform
#endif
