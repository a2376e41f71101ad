// The order of a replacement's disk steps against a power cut: with the
// order of either system, every state a cut can leave holds the old file or
// the complete new one, and the new one once the save has returned. Orders
// with a step left out show that the states catch what that costs.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SaveOps.h"
#include "support/CrashStates.h"
#include "support/SaveRecorder.h"

namespace {

using crash::Recording;
using crash::State;
using platform::RenameSync;
using platform::SaveSystem;

const std::string kOld = "old settings\r\n";
const std::string kNew = "the new settings, longer than the old ones and in pieces\r\n";
constexpr std::size_t kBlock = 8;

struct Found {
  std::size_t states = 0;
  int torn = 0;    // neither the old file nor the new one
  int undone = 0;  // the old file after the save returned
};

Found Check(const Recording& r, const crash::Folder& before) {
  Found found;
  found.states =
      crash::ForEachCrashState(before, r.log, kBlock, [&](const State& state, bool saveReturned) {
        const auto it = state.find("tq58.dat");
        const bool isOld = it != state.end() && it->second == kOld;
        const bool isNew = it != state.end() && it->second == kNew;
        if (!isOld && !isNew) ++found.torn;
        if (saveReturned && isOld) ++found.undone;
        for (const auto& entry : state) {
          if (entry.first != "tq58.dat") {
            EXPECT_TRUE(platform::IsTempName(std::string_view(entry.first))) << entry.first;
          }
        }
      });
  return found;
}

crash::Folder OldFolder() {
  crash::Folder f;
  f.Put("tq58.dat", kOld);
  return f;
}

class SystemOrder : public testing::TestWithParam<SaveSystem> {};

TEST_P(SystemOrder, EveryCutLeavesTheOldOrTheNewFile) {
  Recording r;
  r.disk = OldFolder();
  {
    crash::SaveRecording recording(r, GetParam());
    // In pieces, so that the new file's bytes come in several writes.
    std::size_t at = 0;
    const platform::WriteResult w = platform::ReplaceFile(
        u"folder/tq58.dat",
        [&](std::string_view& piece) {
          if (at == kNew.size()) return false;
          piece = std::string_view(kNew).substr(at, 11);
          at += piece.size();
          return true;
        },
        platform::OnWriteFailure::KeepTarget);
    ASSERT_TRUE(w.ok) << w.error;
  }
  ASSERT_EQ(*r.disk.Find("tq58.dat"), kNew);
  const Found found = Check(r, OldFolder());
  EXPECT_EQ(found.torn, 0);
  EXPECT_EQ(found.undone, 0);
  EXPECT_GT(found.states, 2u);
  std::cout << "power cut states checked: " << found.states << "\n";
  RecordProperty("crash_states", static_cast<int>(found.states));
}

INSTANTIATE_TEST_SUITE_P(Both, SystemOrder, testing::Values(SaveSystem::Posix, SaveSystem::Win32),
                         [](const testing::TestParamInfo<SaveSystem>& p) {
                           return p.param == SaveSystem::Posix ? "Posix" : "Win32";
                         });

// A replacement's steps in an order of the test's own.
enum class Do { Write, SyncFile, Close, Rename, RenameThrough, SyncFolder };

struct Order {
  const char* name;
  std::vector<Do> steps;
  bool torn;    // a cut can leave a file that is neither
  bool undone;  // a cut after the save can bring the old file back
};

class StepOrder : public testing::TestWithParam<Order> {};

TEST_P(StepOrder, StatesShowWhatTheOrderRisks) {
  Recording r;
  r.disk = OldFolder();
  crash::SaveRecorder ops(r);
  platform::WriteResult refusal;
  ASSERT_TRUE(ops.Prepare(u"tq58.dat", refusal));
  ASSERT_EQ(ops.Create(), 0u);
  for (const Do step : GetParam().steps) {
    switch (step) {
      case Do::Write:
        (void)ops.Write(std::string_view(kNew).substr(0, 20));
        (void)ops.Write(std::string_view(kNew).substr(20));
        break;
      case Do::SyncFile:
        (void)ops.SyncFile();
        break;
      case Do::Close:
        (void)ops.Close();
        break;
      case Do::Rename:
        (void)ops.Rename(RenameSync::WithFolder);
        break;
      case Do::RenameThrough:
        (void)ops.Rename(RenameSync::WriteThrough);
        break;
      case Do::SyncFolder:
        (void)ops.SyncFolder();
        break;
    }
  }
  ASSERT_EQ(*r.disk.Find("tq58.dat"), kNew);
  const Found found = Check(r, OldFolder());
  EXPECT_EQ(found.torn > 0, GetParam().torn) << found.torn << " torn of " << found.states;
  EXPECT_EQ(found.undone > 0, GetParam().undone) << found.undone << " undone of " << found.states;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, StepOrder,
    testing::Values(
        Order{"SyncedThenRenamedThenFolderSynced",
              {Do::Write, Do::SyncFile, Do::Close, Do::Rename, Do::SyncFolder},
              false,
              false},
        Order{"SyncedThenRenamedThrough",
              {Do::Write, Do::SyncFile, Do::Close, Do::RenameThrough},
              false,
              false},
        Order{"RenamedWithoutFileSync",
              {Do::Write, Do::Close, Do::Rename, Do::SyncFolder},
              true,
              false},
        Order{"RenamedThroughWithoutFileSync",
              {Do::Write, Do::Close, Do::RenameThrough},
              true,
              false},
        Order{"FolderNeverSynced", {Do::Write, Do::SyncFile, Do::Close, Do::Rename}, false, true},
        Order{"FileSyncedAfterTheRename",
              {Do::Write, Do::Rename, Do::SyncFile, Do::Close, Do::SyncFolder},
              true,
              false}),
    [](const testing::TestParamInfo<Order>& p) { return std::string(p.param.name); });

}  // namespace
