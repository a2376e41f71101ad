// The clean-up of temporary files that a killed save left beside its
// target: ours only, and never one that a running save may still write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/TempName.h"
#include "support/Files.h"
#include "transfer/WriterTestSupport.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file last written `age` ago.
void Make(const fs::path& p, std::chrono::minutes age) {
  std::ofstream(p, std::ios::binary) << "half a transfer file";
  fs::last_write_time(p, fs::file_time_type::clock::now() - age);
}

TEST(TempName, OnlyTheSavesOwnPattern) {
  const struct {
    std::string_view name;
    bool ours;
  } cases[] = {
      {".tq58tmp-123-0", true},  {".tq58tmp-1-99", true},     {".tq58tmp-", false},
      {".tq58tmp-123", false},   {".tq58tmp-123-", false},    {".tq58tmp--1", false},
      {".tq58tmp-1-2-3", false}, {".tq58tmp-1-2.txt", false}, {"tq58tmp-1-2", false},
      {".tq58tmp-a-1", false},   {".TQ58TMP-1-2", false},     {"JWC_TEMP.TXT", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTempName(c.name), c.ours) << c.name;
}

TEST(StaleTemp, RemovesOldLeftoversOfOursOnly) {
  writertest::ScratchDir dir;
  const auto old = std::chrono::minutes(60);
  Make(dir.Path() / ".tq58tmp-4242-0", old);
  Make(dir.Path() / ".tq58tmp-4242-1", old);
  Make(dir.Path() / ".tq58tmp-777-3", std::chrono::minutes(0));  // a save still running
  Make(dir.Path() / ".tq58tmp-1-2.keep", old);                   // not our name
  Make(dir.Path() / "JWC_TEMP.TXT", old);
  Make(dir.Path() / "tq58.dat", old);
  fs::create_directory(dir.Path() / ".tq58tmp-5-5");  // a folder of that name
#ifndef _WIN32
  fs::create_symlink(dir.Path() / "JWC_TEMP.TXT", dir.Path() / ".tq58tmp-6-6");
#endif

  EXPECT_EQ(RemoveStaleTempFiles(FromFsPath(dir.Path()), kStaleTempSeconds), 2);

  std::vector<std::string> left = {".tq58tmp-1-2.keep", ".tq58tmp-5-5", ".tq58tmp-777-3",
                                   "JWC_TEMP.TXT", "tq58.dat"};
#ifndef _WIN32
  left.push_back(".tq58tmp-6-6");
  std::sort(left.begin(), left.end());
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / "JWC_TEMP.TXT"));  // the link's target stays
#endif
  EXPECT_EQ(testsupport::SortedNames(dir.Path()), left);
}

TEST(StaleTemp, MissingFolderRemovesNothing) {
  writertest::ScratchDir dir;
  EXPECT_EQ(RemoveStaleTempFiles(FromFsPath(dir.Path() / "gone"), kStaleTempSeconds), 0);
}

}  // namespace
}  // namespace platform
