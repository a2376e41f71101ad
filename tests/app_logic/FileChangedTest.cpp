// OK after the transfer file changed since the window read it: nothing is
// written, a message box says why, and the widths chosen are still kept in
// the settings file.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "FormFixture.h"

namespace {

struct ChangeCase {
  const char* name;
  // Changes the file in dir after the window read it.
  std::function<void(const std::filesystem::path&)> change;
  std::u16string says;  // part of the message
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

void WriteKeepingTime(const std::filesystem::path& file, const std::string& bytes) {
  const auto time = std::filesystem::last_write_time(file);
  std::ofstream(file, std::ios::binary) << bytes;
  std::filesystem::last_write_time(file, time);
}

class FileChangedTest : public FormFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FileChangedTest, OkWritesNothingAndSaysWhy) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Edit(1, u"25");
  const std::filesystem::path file = dir_.Path() / "JWC_TEMP.TXT";
  GetParam().change(file);
  const bool there = std::filesystem::exists(file);
  const std::string changed = there ? Read("JWC_TEMP.TXT") : std::string();
  f.Button1Click();
  EXPECT_EQ(std::filesystem::exists(file), there);
  if (there) {
    EXPECT_EQ(Read("JWC_TEMP.TXT"), changed);
  }
  ASSERT_EQ(view_.errors.size(), 1u);
  EXPECT_NE(view_.errors[0].find(u"何も書き込んでいません"), std::u16string::npos)
      << GetParam().name;
  EXPECT_NE(view_.errors[0].find(GetParam().says), std::u16string::npos) << GetParam().name;
  EXPECT_NE(view_.errors[0].find(u"選んだ線幅は次回のために保存します"), std::u16string::npos);
  const std::vector<std::string> dat = DatLines();
  ASSERT_EQ(dat.size(), 258u);
  EXPECT_EQ(dat[2], "25");
  // No new file left beside it.
  std::vector<std::string> names = dir_.Entries();
  std::sort(names.begin(), names.end());
  std::vector<std::string> want{"tq58.dat"};
  if (there) want.insert(want.begin(), "JWC_TEMP.TXT");
  EXPECT_EQ(names, want);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileChangedTest,
    ::testing::Values(
        ChangeCase{"Size",
                   [](const std::filesystem::path& file) {
                     WriteKeepingTime(file, kTracedInput + "0 0 1 1\r\n");
                   },
                   u"大きさ"},
        ChangeCase{"Time",
                   [](const std::filesystem::path& file) {
                     std::filesystem::last_write_time(
                         file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
                   },
                   u"更新日時"},
        // The same size and time, other bytes: only the hash tells.
        ChangeCase{"Bytes",
                   [](const std::filesystem::path& file) {
                     std::string bytes = kTracedInput;
                     bytes.replace(bytes.find("100 0"), 5, "200 0");
                     WriteKeepingTime(file, bytes);
                   },
                   u"中身"},
        ChangeCase{"Gone", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                   u"なくなった"}),
    [](const auto& p) { return std::string(p.param.name); });

// The file as it was read, rewritten meanwhile with the same bytes and its
// time put back, is the file read: OK writes it.
TEST_F(FileChangedTest, TheSameBytesWrittenAgainAreTheFileRead) {
  Write("JWC_TEMP.TXT", kTracedInput);
  TForm1& f = Show();
  view_.Edit(1, u"25");
  WriteKeepingTime(dir_.Path() / "JWC_TEMP.TXT", kTracedInput);
  f.Button1Click();
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);
  EXPECT_TRUE(view_.errors.empty());
}

}  // namespace
