/*
 * Checks FileExistsZ and DeleteFileZ against real directory entries, and EscapePressed against a
 * replaced keyboard probe. The file tests build their entries in a scratch directory and pass full
 * paths as UTF-16 text. The keyboard test installs its own probes and clears them at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "common/Files.h"
#include "common/Keyboard.h"
#include "platform/Keyboard.h"
#include "support/Scratch.h"

namespace fs = std::filesystem;

namespace {

class FileChecks : public testing::Test {
 protected:
  fs::path Make(const fs::path& name) {
    const fs::path p = dir_ / name;
    // The stream is a temporary, so the file is written and closed when this statement ends;
    // Windows could refuse to delete a file that is still open.
    std::ofstream(p) << "x";
    return p;
  }
  static std::u16string Name(const fs::path& p) { return p.u16string(); }

  testsupport::ScratchDir scratch_{"common"};
  // Initialised from scratch_, so it must stay declared after it: members are built in declaration
  // order.
  fs::path dir_ = scratch_.Path();
};

TEST_F(FileChecks, ExistsOnlyForFiles) {
  const fs::path file = Make("a.txt");
  const fs::path japanese = Make(u8"\u56f3\u9762.txt");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(FileExistsZ(Name(file)));
  EXPECT_TRUE(FileExistsZ(Name(japanese)));
  EXPECT_FALSE(FileExistsZ(u""));
  EXPECT_FALSE(FileExistsZ(Name(dir_ / "sub")));
  EXPECT_FALSE(FileExistsZ(Name(dir_ / "missing.txt")));
  EXPECT_FALSE(FileExistsZ(Name(dir_ / "nodir" / "a.txt")));
}

TEST_F(FileChecks, ExistsFollowsLinks) {
  const fs::path file = Make("target.txt");
  std::error_code ec;
  fs::create_symlink(file, dir_ / "link.txt", ec);
  // Creating links can need a special right on Windows. Only this first link reports through ec;
  // the later ones throw on failure.
  if (ec) GTEST_SKIP() << "symbolic links not available: " << ec.message();
  fs::create_symlink(dir_ / "gone.txt", dir_ / "dangling.txt");
  fs::create_directory(dir_ / "sub");
  fs::create_directory_symlink(dir_ / "sub", dir_ / "dirlink");
  EXPECT_TRUE(FileExistsZ(Name(dir_ / "link.txt")));
  EXPECT_FALSE(FileExistsZ(Name(dir_ / "dangling.txt")));
  EXPECT_FALSE(FileExistsZ(Name(dir_ / "dirlink")));
}

TEST_F(FileChecks, DeleteReportsSuccessOnly) {
  const fs::path file = Make("del.txt");
  const fs::path japanese = Make(u8"\u524a\u9664.txt");
  fs::create_directory(dir_ / "sub");
  EXPECT_TRUE(DeleteFileZ(Name(file)));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(DeleteFileZ(Name(file)));  // already gone
  EXPECT_TRUE(DeleteFileZ(Name(japanese)));
  EXPECT_FALSE(fs::exists(japanese));
  EXPECT_FALSE(DeleteFileZ(u""));
  EXPECT_FALSE(DeleteFileZ(Name(dir_ / "nodir" / "a.txt")));
  // The directory is empty, so a plain fs::remove would delete it; the refusal must come from
  // DeleteFileZ.
  EXPECT_FALSE(DeleteFileZ(Name(dir_ / "sub")));
  EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
}

bool Down() { return true; }
bool Up() { return false; }

TEST(EscapePressed, ReadsTheKeyboardState) {
  platform::SetEscapeProbe(&Down);
  EXPECT_TRUE(EscapePressed());
  platform::SetEscapeProbe(&Up);
  EXPECT_FALSE(EscapePressed());
  platform::SetEscapeProbe(nullptr);
}

}  // namespace
