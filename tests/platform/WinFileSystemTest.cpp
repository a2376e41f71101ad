// Paths and file operations through the wide Win32 functions: names outside
// the ANSI code page, files held open by another program, attributes.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef ReplaceFile  // the Win32 macro, not platform::ReplaceFile

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Keyboard.h"
#include "platform/TextFile.h"
#include "support/Scratch.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened also gives an empty string, so an empty result alone does not
  // prove that the file exists.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// Sorted because directory_iterator promises no order. The names stay wide, so characters outside
// the ANSI code page survive the comparison.
std::vector<std::wstring> WideNames(const fs::path& folder) {
  std::vector<std::wstring> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Japanese, Korean and a character beyond the BMP: the last two have no
// place in the Japanese ANSI code page, so a narrow call could not open them.
const std::u16string kNames[] = {u"図面テスト", u"도면", u"fold\xD83D\xDCC1"};

// scratch_ comes before dir_ because dir_ is initialised from it. The failure tests below inherit
// this folder too, and since it starts empty they can compare its whole listing.
class WinFileSystem : public testing::Test {
 protected:
  std::u16string U(const fs::path& p) const { return FromFsPath(p); }

  testsupport::ScratchDir scratch_{"win"};
  fs::path dir_ = scratch_.Path();
};

TEST_F(WinFileSystem, PathsKeepEveryUtf16Unit) {
  for (const std::u16string& name : kNames) {
    const fs::path p = ToFsPath(u"C:\\" + name + u"\\x.dat");
    // The 9 is 3 units for "C:\" and 6 for "\x.dat". A surrogate pair counts as two units, so the
    // name with the folder sign has 6 and its path 15.
    EXPECT_EQ(p.native().size(), name.size() + 9);
    EXPECT_EQ(FromFsPath(p), u"C:\\" + name + u"\\x.dat");
  }
}

TEST_F(WinFileSystem, ExecutablePathIsThisTestProgram) {
  const fs::path exe = ToFsPath(ExecutablePath());
  EXPECT_TRUE(exe.is_absolute()) << exe.string();
  // Tied to the name of the built test program; renaming that target means changing this line.
  EXPECT_EQ(exe.filename(), L"test_platform.exe");
  EXPECT_TRUE(fs::is_regular_file(exe));
}

TEST_F(WinFileSystem, UnicodeNamesWorkThroughEveryOperation) {
  for (const std::u16string& name : kNames) {
    const std::u16string folder = U(dir_) + u"\\" + name;
    ASSERT_TRUE(fs::create_directory(ToFsPath(folder)));
    const std::u16string file = folder + u"\\" + name + u".TXT";

    EXPECT_FALSE(IsFile(file));
    // The target does not exist yet, so this also covers ReplaceFile creating a file. The bytes
    // carry no mark, so the load below has to take them as ANSI to get 線 from 90 FC.
    const WriteResult w = ReplaceFile(file, "\x90\xFC\r\nlw25\r\n", OnWriteFailure::KeepTarget);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_TRUE(IsFile(file));
    EXPECT_FALSE(IsFile(folder));

    std::u16string text;
    const TextLoadResult r = LoadTextFile(file, text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(text, u"線\r\nlw25\r\n");

    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(IsFile(file));
    // The file is already gone, and removing a missing file reports false.
    EXPECT_FALSE(RemoveFile(file));
  }
}

TEST_F(WinFileSystem, IsFileAndRemoveFileLeaveFoldersAlone) {
  WriteBytes(dir_ / "file", "x");
  fs::create_directory(dir_ / "folder");
  // The last three paths go through a file as if it were a folder, end in a separator, and lie
  // below a folder that does not exist. All must give false rather than an exception.
  const struct {
    const char16_t* name;
    bool file;
  } cases[] = {{u"file", true},     {u"folder", false},   {u"missing", false},
               {u"file\\x", false}, {u"folder\\", false}, {u"no\\file", false}};
  for (const auto& c : cases) {
    const std::u16string p = U(dir_) + u"\\" + c.name;
    EXPECT_EQ(IsFile(p), c.file) << fs::path(c.name).string();
  }
  EXPECT_FALSE(IsFile(u""));
  // The folder is empty, so a general remove such as fs::remove would have deleted it.
  EXPECT_FALSE(RemoveFile(U(dir_ / "folder")));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_FALSE(RemoveFile(u""));
}

TEST_F(WinFileSystem, ReplaceFileReplacesWholeContentAndLeavesNoTemporaryFile) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  // The order matters: 23 bytes, then 4, then none, so a tail left over from longer content would
  // show. The last content is 3 MiB. The first pass creates the file, the others replace it.
  const std::string contents[] = {"first, a long content\r\n", "hq\r\n", "",
                                  std::string(3 << 20, '\x90')};
  for (const std::string& content : contents) {
    const WriteResult r = ReplaceFile(U(p), content, OnWriteFailure::KeepTarget);
    ASSERT_TRUE(r.ok) << r.error;
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes. For the empty
    // content it is the listing below that proves the file is there.
    EXPECT_TRUE(ReadBytes(p) == content);
    EXPECT_EQ(WideNames(dir_), std::vector<std::wstring>{L"JWC_TEMP.TXT"});
  }
}

TEST_F(WinFileSystem, ReplaceFileKeepsHiddenAttribute) {
  const fs::path p = dir_ / "tq58.dat";
  WriteBytes(p, "old");
  // A newly created file would not be hidden, so the attribute has to be carried over from the old
  // one.
  ASSERT_TRUE(::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_HIDDEN));
  const WriteResult r = ReplaceFile(U(p), "new", OnWriteFailure::KeepTarget);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ReadBytes(p), "new");
  EXPECT_TRUE(::GetFileAttributesW(p.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

struct FailCase {
  const char* name;
  OnWriteFailure onFailure;
};

// Every TEST_P below runs once for each OnWriteFailure value with the same expectations: in these
// situations even DeleteTarget must leave what is at the path alone.
class WinReplaceFailure : public WinFileSystem, public testing::WithParamInterface<FailCase> {};

TEST_P(WinReplaceFailure, MissingFolderIsNamedInTheError) {
  // The folder 無い is not created. Its name in UTF-8 is the six bytes searched for in the error,
  // and the empty listing at the end shows that ReplaceFile did not create it either.
  const fs::path p = dir_ / L"無い" / "JWC_TEMP.TXT";
  const WriteResult r = ReplaceFile(U(p), "hq\r\n", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  // The error is UTF-8 whatever the ANSI code page.
  EXPECT_NE(r.error.find("\xE7\x84\xA1\xE3\x81\x84"), std::string::npos) << r.error;
  EXPECT_TRUE(WideNames(dir_).empty());
}

TEST_P(WinReplaceFailure, FolderAtThePathIsNeverTouched) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  fs::create_directory(p);
  // The file inside shows whether the folder was emptied or swapped for another one, which its
  // name in the listing would not reveal.
  WriteBytes(p / "inside", "x");
  const WriteResult r = ReplaceFile(U(p), "hq\r\n", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ReadBytes(p / "inside"), "x");
  EXPECT_EQ(WideNames(dir_), std::vector<std::wstring>{L"JWC_TEMP.TXT"});
}

TEST_P(WinReplaceFailure, ReadOnlyFileIsNotOverwritten) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteBytes(p, "old content");
  ASSERT_TRUE(::SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_READONLY));
  const WriteResult r = ReplaceFile(U(p), "new", GetParam().onFailure);
  EXPECT_FALSE(r.ok);
  // Windows refuses to delete a read-only file as well.
  EXPECT_EQ(ReadBytes(p), "old content");
  EXPECT_EQ(WideNames(dir_), std::vector<std::wstring>{L"JWC_TEMP.TXT"});
}

// Another program holds the file open and lets nobody replace or delete it,
// as an editor or the host itself may.
TEST_P(WinReplaceFailure, FileInUseStaysAndNoTemporaryFileIsLeft) {
  const fs::path p = dir_ / "JWC_TEMP.TXT";
  WriteBytes(p, "old content");
  // Sharing only FILE_SHARE_READ lets others read, while opening the file for writing, renaming or
  // deleting it fails until the handle is closed. The handle must therefore stay open across the
  // ReplaceFile call.
  const HANDLE h = ::CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with a null handle.
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  const WriteResult r = ReplaceFile(U(p), "new", GetParam().onFailure);
  ::CloseHandle(h);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ReadBytes(p), "old content");
  EXPECT_EQ(WideNames(dir_), std::vector<std::wstring>{L"JWC_TEMP.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Both, WinReplaceFailure,
                         testing::Values(FailCase{"KeepTarget", OnWriteFailure::KeepTarget},
                                         FailCase{"DeleteTarget", OnWriteFailure::DeleteTarget}),
                         [](const testing::TestParamInfo<FailCase>& c) {
                           // Becomes the last part of the test's name, so the names must be unique
                           // and made of letters, digits and underscores.
                           return std::string(c.param.name);
                         });

bool AlwaysDown() { return true; }

TEST(WinKeyboard, ProbeReplacesTheKeyboardAndCanBeRemoved) {
  // The probe outlasts this test, so it has to be taken out again with nullptr, or later code in
  // the same process would keep seeing Escape held down.
  SetEscapeProbe(&AlwaysDown);
  EXPECT_TRUE(EscapeKeyDown());
  SetEscapeProbe(nullptr);
  // Nobody presses Escape while the tests run.
  EXPECT_FALSE(EscapeKeyDown());
}

}  // namespace
}  // namespace platform
#endif
