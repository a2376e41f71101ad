// The settings are never lost without a word: when the file beside the
// executable cannot be written they go to the user's own copy, which the
// next start reads after the file beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FileSystem.h"
#include "platform/UserFolder.h"
#include "support/Env.h"
#include "support/Scratch.h"
#include "transfer/DatPlaces.h"

namespace fs = std::filesystem;

namespace {

TDatSettings Settings(int left, int row1) {
  TDatSettings s;
  s.left = left;
  s.wid[1] = row1;
  return s;
}

class DatPlacesTest : public ::testing::Test {
 protected:
  // A folder in the file's place: no system lets a file be written there,
  // whoever runs the test.
  static void Block(const std::u16string& file) {
    fs::create_directories(platform::ToFsPath(file));
  }

  testsupport::ScratchDir scratch_{"places"};
  testsupport::ScopedUserSettings user_{(scratch_.Path() / "home").string()};
  TDatPlaces places_ = DatPlacesFor(scratch_.File("app/tq58"));
};

}  // namespace

TEST_F(DatPlacesTest, BothPlacesAreNamedAfterTheExecutable) {
  EXPECT_EQ(places_.Beside, scratch_.File("app/tq58.dat"));
  EXPECT_EQ(places_.User, platform::FromFsPath(scratch_.Path() / "home" / "tq58" / "tq58.dat"));
}

TEST(UserSettingsFolder, FollowsTheUsersEnvironment) {
#if defined(_WIN32)
  const testsupport::ScopedEnv appdata("APPDATA", "C:\\Users\\u\\AppData\\Roaming");
  EXPECT_EQ(platform::UserSettingsFolder(u"tq58"), u"C:\\Users\\u\\AppData\\Roaming\\tq58");
  const testsupport::ScopedEnv none("APPDATA", std::nullopt);
  EXPECT_EQ(platform::UserSettingsFolder(u"tq58"), u"");
#else
  struct Case {
    std::optional<std::string> xdg, home;
    std::u16string folder;
  } cases[] = {
      {"/x/conf", "/home/u", u"/x/conf/tq58"},
      // A relative XDG_CONFIG_HOME is not to be used.
      {"conf", "/home/u", u"/home/u/.config/tq58"},
      {std::nullopt, "/home/u", u"/home/u/.config/tq58"},
      {std::nullopt, std::nullopt, u""},
  };
  for (const Case& c : cases) {
    const testsupport::ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    const testsupport::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::UserSettingsFolder(u"tq58"), c.folder) << c.xdg.value_or("-");
  }
#endif
}

// Each save as the window makes it, then the next start's read.
TEST_F(DatPlacesTest, SaveGoesWhereItCanAndTheNextStartFindsIt) {
  struct Case {
    const char* name;
    bool besideBlocked;
    bool copyThere;  // a user's copy from an earlier save
    bool userBlocked;
    TDatSaved where;
    bool besideHolds, copyHolds;  // the new settings, afterwards
  } cases[] = {
      {"beside", false, false, false, TDatSaved::Beside, true, false},
      {"beside again, the old copy goes", false, true, false, TDatSaved::Beside, true, false},
      {"copy for the first time", true, false, false, TDatSaved::UserFirst, false, true},
      {"copy again", true, true, false, TDatSaved::User, false, true},
      {"nowhere", true, false, true, TDatSaved::Lost, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScratchDir run{"places-run"};
    const testsupport::ScopedUserSettings home((run.Path() / "home").string());
    const TDatPlaces places = DatPlacesFor(run.File("app/tq58"));
    fs::create_directories(run.Path() / "app");
    if (c.copyThere) {
      fs::create_directories(platform::ToFsPath(places.User).parent_path());
      ASSERT_TRUE(WriteDatFile(places.User, Settings(1, 11)).ok);
    }
    if (c.besideBlocked) Block(places.Beside);
    if (c.userBlocked) std::ofstream(run.Path() / "home") << "a file where the folder goes";

    const TDatSaveResult r = SaveSettings(places, Settings(7, 25));
    EXPECT_EQ(r.Where, c.where);
    EXPECT_EQ(r.Beside.ok, !c.besideBlocked);
    EXPECT_EQ(r.Beside.step,
              c.besideBlocked ? platform::WriteStep::Folder : platform::WriteStep::None);
    TDatSettings s;
    EXPECT_EQ(ReadDatFile(places.Beside, s) && s.wid[1] == 25, c.besideHolds);
    EXPECT_EQ(ReadDatFile(places.User, s) && s.wid[1] == 25, c.copyHolds);
    if (c.where == TDatSaved::Beside) {
      EXPECT_FALSE(platform::IsFile(places.User));
    }

    ReadSettings(places, s);
    EXPECT_EQ(s.wid[1], c.where == TDatSaved::Lost ? -1 : 25);
    EXPECT_EQ(s.left, c.where == TDatSaved::Lost ? 50 : 7);
  }
}

TEST_F(DatPlacesTest, TheUsersCopyStandsForTheFileBeside) {
  fs::create_directories(scratch_.Path() / "app");
  ASSERT_TRUE(WriteDatFile(places_.Beside, Settings(1, 10)).ok);
  TDatSettings s;
  ReadSettings(places_, s);
  EXPECT_EQ(s.wid[1], 10);

  fs::create_directories(platform::ToFsPath(places_.User).parent_path());
  ASSERT_TRUE(WriteDatFile(places_.User, Settings(2, 20)).ok);
  ReadSettings(places_, s);
  EXPECT_EQ(s.wid[1], 20);
  EXPECT_EQ(s.left, 2);

  // A copy that cannot be read leaves the file beside in force.
  fs::remove(platform::ToFsPath(places_.User));
  Block(places_.User);
  ReadSettings(places_, s);
  EXPECT_EQ(s.wid[1], 10);
}

TEST_F(DatPlacesTest, WithoutAUserFolderAFailedSaveIsLost) {
  const TDatPlaces places{scratch_.File("tq58.dat"), u""};
  Block(places.Beside);
  const TDatSaveResult r = SaveSettings(places, Settings(7, 25));
  EXPECT_EQ(r.Where, TDatSaved::Lost);
  EXPECT_FALSE(r.User.ok);
}
