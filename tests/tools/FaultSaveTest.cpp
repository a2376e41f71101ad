// tq58-batch where it cannot save: the user's file stays byte for byte as it
// was, nothing half-written is left behind, and the failure is reported.
#include <gtest/gtest.h>

#include "support/Permissions.h"
#include "tools/FaultSupport.h"

namespace {

using fault::fs::path;

struct SaveCase {
  const char* name;
  // Prepares the folder and returns the arguments after "--set 1=25".
  std::vector<std::string> (*prepare)(const testsupport::ScratchDir& dir, const path& file);
  bool needsNonRoot;     // permission bits do not stop root
  rlim_t fileSizeLimit;  // a full disk, for the child only
};

std::vector<std::string> MissingFolder(const testsupport::ScratchDir& dir, const path& file) {
  return {"--out", (dir / "missing" / "out.txt").string(), file.string()};
}

std::vector<std::string> OutIsFolder(const testsupport::ScratchDir& dir, const path& file) {
  fault::fs::create_directory(dir / "folder");
  return {"--out", (dir / "folder").string(), file.string()};
}

std::vector<std::string> FileIsFolder(const testsupport::ScratchDir& dir, const path&) {
  fault::fs::create_directory(dir / "folder.txt");
  return {(dir / "folder.txt").string()};
}

std::vector<std::string> ReadOnlyFolder(const testsupport::ScratchDir& dir, const path& file) {
  fault::fs::permissions(dir.Path(), fault::fs::perms::owner_read | fault::fs::perms::owner_exec);
  return {file.string()};
}

std::vector<std::string> ReadOnlyFile(const testsupport::ScratchDir&, const path& file) {
  fault::fs::permissions(file, fault::fs::perms::owner_read);
  return {file.string()};
}

std::vector<std::string> InPlace(const testsupport::ScratchDir&, const path& file) {
  return {file.string()};
}

std::vector<std::string> NewOut(const testsupport::ScratchDir& dir, const path& file) {
  return {"--out", (dir / "out.txt").string(), file.string()};
}

constexpr rlim_t kFullAt = 4096;  // well below the output's size

const SaveCase kCases[] = {
    {"MissingFolder", MissingFolder, false, 0},  {"OutIsAFolder", OutIsFolder, false, 0},
    {"FileIsAFolder", FileIsFolder, false, 0},   {"ReadOnlyFolder", ReadOnlyFolder, true, 0},
    {"ReadOnlyFile", ReadOnlyFile, true, 0},     {"FullDiskInPlace", InPlace, false, kFullAt},
    {"FullDiskNewFile", NewOut, false, kFullAt},
};

class FaultSave : public testing::TestWithParam<SaveCase> {};

TEST_P(FaultSave, LeavesEverythingAsItWas) {
  const SaveCase& c = GetParam();
  if (c.needsNonRoot && !testsupport::PermissionsBind()) {
    GTEST_SKIP() << testsupport::kPermissionsDoNotBind;
  }

  testsupport::ScratchDir dir;
  const path file = dir / "JWC_TEMP.TXT";
  const std::string original = fault::TransferText(3000);
  ASSERT_GT(original.size(), 2 * kFullAt);
  fault::WriteAll(file, original);

  std::vector<std::string> args{"--set", "1=25", "--set", "2=0"};
  const std::vector<std::string> rest = c.prepare(dir, file);
  args.insert(args.end(), rest.begin(), rest.end());
  const std::vector<std::string> before = fault::Listing(dir.Path());

  const fault::RunResult r = fault::RunBatch(args, {.fileSizeLimit = c.fileSizeLimit});

  EXPECT_TRUE(r.exited) << "killed by signal " << r.signal;
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("tq58-batch: ", 0), 0u) << r.err;
  EXPECT_GT(r.err.size(), std::string("tq58-batch: \n").size()) << "no reason given";
  EXPECT_EQ(fault::ReadAll(file), original);
  // No new file, no temporary left behind, no folder made or removed.
  fault::fs::permissions(dir.Path(), fault::fs::perms::owner_all, fault::fs::perm_options::add);
  EXPECT_EQ(fault::Listing(dir.Path()), before);
  if (fault::fs::is_directory(dir / "folder")) {
    EXPECT_TRUE(fault::fs::is_empty(dir / "folder"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FaultSave, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& i) { return i.param.name; });

// The same limit that fails the saves above lets a small file through: the
// failures come from the limit, not from the way the child is started.
TEST(FaultSaveControl, LimitAboveTheOutputSaves) {
  testsupport::ScratchDir dir;
  const path file = dir / "JWC_TEMP.TXT";
  fault::WriteAll(file, "lw10\r\nlc101\r\n0 0 10 0\r\n");
  const fault::RunResult r =
      fault::RunBatch({"--set", "1=25", file.string()}, {.fileSizeLimit = kFullAt});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string saved = fault::ReadAll(file);
  EXPECT_EQ(saved.rfind("hd\r\n", 0), 0u) << saved;
  EXPECT_TRUE(saved.ends_with("\r\nlw25\r\n0 0 10 0\r\n")) << saved;
}

}  // namespace
