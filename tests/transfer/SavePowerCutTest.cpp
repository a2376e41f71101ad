// The two files tq58 saves, against a power cut at any moment of the save:
// the transfer file as OK writes it, the settings file as the window's close
// writes it, each in the order of steps of both systems. Whatever state the
// cut leaves, the file is the old one or the complete new one (or not there,
// where there was none or a failed save deleted it), the new one once the
// save has returned, and the next run reads it.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "platform/SaveOps.h"
#include "support/CrashStates.h"
#include "support/SaveRecorder.h"
#include "transfer/DatFile.h"
#include "transfer/SxfWidth.h"
#include "transfer/WriterTestSupport.h"

namespace {

using crash::Step;
using platform::SaveSystem;
using writertest::ReadBytes;
using writertest::ScratchDir;
using writertest::WriteBytes;

enum class Saved { Transfer, Settings };

constexpr int kFewLines = 120;
// More than a block of the line queue, which the save writes into the new
// file while the lines are still coming.
constexpr int kManyLines = 200000;

struct CutCase {
  const char* name;
  Saved file;
  SaveSystem system;
  bool oldThere;
  std::optional<Step::Kind> failAt;  // the save fails at this step
  int lines = kFewLines;             // of the transfer file
};

// The blocks that writes land in, a few per file.
std::size_t BlockFor(int lines) { return lines == kFewLines ? 128 : std::size_t{1} << 20; }

std::string CutOriginal(int lines) {
  std::string text = "lg0\r\nly2\r\nlt1\r\nlw10\r\n";
  for (int i = 0; i < lines; ++i) {
    if (i % 10 == 0) text += "lc" + std::to_string(101 + i / 10 % 200) + "\r\n";
    text += std::to_string(i) + " 0 " + std::to_string(i + 100) + " 50.5\r\n";
  }
  return text;
}

TSxfTable CutWidths() {
  TSxfTable wid;
  wid.fill(-1);
  wid[1] = 25;
  wid[3] = 0;
  return wid;
}

TDatSettings CutSettings(int seed) {
  TDatSettings s;
  s.left = 10 + seed;
  s.top = 20 + seed;
  for (std::size_t n = 1; n < s.wid.size(); ++n) s.wid[n] = static_cast<int>(n) * seed % 300;
  return s;
}

const TDatSettings kOldSettings = CutSettings(1);
const TDatSettings kNewSettings = CutSettings(7);

class SavePowerCut : public testing::TestWithParam<CutCase> {
 protected:
  std::string Name() const {
    return GetParam().file == Saved::Transfer ? "JWC_TEMP.TXT" : "tq58.dat";
  }
  std::u16string File() const { return dir_.File(Name()); }

  // The save on the disk, as the program runs it: what it writes.
  std::string SaveForReal(const std::string& old) {
    WriteBytes(dir_ / Name(), old);
    EXPECT_TRUE(Save());
    return ReadBytes(dir_ / Name());
  }

  // The save of the file at File(), which holds the old bytes (if any).
  bool Save() {
    if (GetParam().file == Saved::Settings) return WriteDatFile(File(), kNewSettings).ok;
    TJGdata g;
    EXPECT_EQ(OpenTransferChecked(g, File()), TTransferRead::Read);
    return CloseTransfer(g, CutWidths(), File(), TSaveFailure::DeleteTarget);
  }

  // The next run reads bytes as what it expects from them.
  void ExpectNextRunReads(const std::string& bytes, bool isNew) {
    ScratchDir next;
    WriteBytes(next / Name(), bytes);
    const std::u16string path = next.File(Name());
    if (GetParam().file == Saved::Settings) {
      TDatSettings s;
      ASSERT_TRUE(ReadDatFile(path, s));
      const TDatSettings& want = isNew ? kNewSettings : kOldSettings;
      EXPECT_EQ(s.left, want.left);
      EXPECT_EQ(s.top, want.top);
      EXPECT_TRUE(s.wid == want.wid);
    } else {
      TJGdata g;
      ASSERT_EQ(OpenTransferChecked(g, path), TTransferRead::Read);
      ASSERT_EQ(g.EntLineN, GetParam().lines);
      // Colour 1: the old width, or the one the save set.
      EXPECT_EQ(g.EntLine[0].att.Wid, isNew ? 25 : 10);
    }
  }

  ScratchDir dir_{"powercut"};
};

TEST_P(SavePowerCut, EveryStateHoldsTheOldOrTheNewFile) {
  const CutCase& c = GetParam();
  std::string old;
  if (c.file == Saved::Transfer) {
    old = CutOriginal(c.lines);
  } else if (c.oldThere) {
    ASSERT_TRUE(WriteDatFile(File(), kOldSettings).ok);
    old = ReadBytes(dir_ / Name());
  }
  const std::string saved = SaveForReal(old);
  ASSERT_NE(saved, old);

  crash::Folder before;
  if (c.oldThere) before.Put(Name(), old);
  crash::Recording r;
  r.disk = before;
  r.failAt = c.failAt;
  WriteBytes(dir_ / Name(), old);
  bool ok = false;
  {
    crash::SaveRecording recording(r, c.system);
    ok = Save();
  }
  ASSERT_EQ(ok, !c.failAt.has_value());
  // The real file was not touched; the recorded save wrote what it writes.
  ASSERT_EQ(ReadBytes(dir_ / Name()), old);
  if (ok) {
    ASSERT_EQ(*r.disk.Find(Name()), saved);
  }

  std::set<std::string> read;
  const std::size_t states = crash::ForEachCrashState(
      before, r.log, BlockFor(c.lines), [&](const crash::State& state, bool after) {
        for (const auto& entry : state) {
          if (entry.first == Name()) continue;
          EXPECT_TRUE(platform::IsTempName(std::string_view(entry.first))) << entry.first;
        }
        const auto it = state.find(Name());
        if (it == state.end()) {
          // Nothing was there, or a failed save deleted it.
          EXPECT_TRUE(!c.oldThere || !ok) << "the file is gone";
          EXPECT_FALSE(after && ok) << "a save that returned is undone";
          return;
        }
        const bool isNew = ok && it->second == saved;
        const bool isOld = c.oldThere && it->second == old;
        ASSERT_TRUE(isNew || isOld) << "a file of " << it->second.size() << " bytes, "
                                    << (after ? "after" : "during") << " the save";
        EXPECT_FALSE(after && ok && !isNew) << "a save that returned is undone";
        if (read.insert(std::string(it->second)).second) {
          ExpectNextRunReads(std::string(it->second), isNew);
        }
      });
  EXPECT_GT(states, 1u);
  std::cout << "power cut states checked (" << c.name << "): " << states << "\n";
  RecordProperty("crash_states", static_cast<int>(states));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavePowerCut,
    testing::Values(
        CutCase{"TransferPosix", Saved::Transfer, SaveSystem::Posix, true, {}},
        CutCase{"TransferWin32", Saved::Transfer, SaveSystem::Win32, true, {}},
        CutCase{"LargeTransferPosix", Saved::Transfer, SaveSystem::Posix, true, {}, kManyLines},
        CutCase{"LargeTransferWin32", Saved::Transfer, SaveSystem::Win32, true, {}, kManyLines},
        CutCase{"TransferPosixFileSyncFails", Saved::Transfer, SaveSystem::Posix, true,
                Step::SyncFile},
        CutCase{"TransferWin32RenameFails", Saved::Transfer, SaveSystem::Win32, true, Step::Rename},
        CutCase{"SettingsPosix", Saved::Settings, SaveSystem::Posix, true, {}},
        CutCase{"SettingsWin32", Saved::Settings, SaveSystem::Win32, true, {}},
        CutCase{"FirstSettingsPosix", Saved::Settings, SaveSystem::Posix, false, {}},
        CutCase{"FirstSettingsWin32", Saved::Settings, SaveSystem::Win32, false, {}},
        CutCase{"SettingsPosixWriteFails", Saved::Settings, SaveSystem::Posix, true, Step::Write},
        CutCase{"SettingsWin32RenameFails", Saved::Settings, SaveSystem::Win32, true,
                Step::Rename}),
    [](const testing::TestParamInfo<CutCase>& p) { return std::string(p.param.name); });

}  // namespace
