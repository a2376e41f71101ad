// Widths typed are never lost without a word: settings that cannot be saved
// beside the program go to the user's own folder, said once in a message
// box, and come back at the next start; settings that cannot be saved at all
// are reported every time.
#include <filesystem>

#include "FormFixture.h"
#include "app/logic/FormLayout.h"
#include "common/Numbers.h"

namespace {

namespace fs = std::filesystem;

class SettingsFallback : public FormFixture {
 protected:
  fs::path UserCopy() const { return home_.Path() / "tq58" / "tq58.dat"; }
  // One run: show, type width into row 1, press OK; the message boxes it showed.
  std::vector<std::u16string> Run(const std::u16string& width) {
    form_.reset();
    view_ = TFakeView{};
    TForm1& f = Show();
    if (!width.empty()) view_.Edit(1, width);
    f.Button1Click();
    return view_.errors;
  }
  int Row1Shown() const { return TextToInt(view_.cells[layout::kWidthCol][1]); }
};

TEST_F(SettingsFallback, ABlockedSettingsFileMovesToTheUsersFolderAndComesBack) {
  Write("JWC_TEMP.TXT", kTracedInput);
  fs::create_directory(dir_.Path() / "tq58.dat");  // cannot be written, by anyone

  std::vector<std::u16string> boxes = Run(u"25");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(platform::FromFsPath(UserCopy())), std::u16string::npos)
      << writertest::Utf8(boxes[0]);
  EXPECT_NE(boxes[0].find(u"同じ名前のフォルダーがあります"), std::u16string::npos);
  EXPECT_EQ(Read("JWC_TEMP.TXT"), kTracedOutput);  // the drawing does not wait on it

  // The next start shows the widths from the copy; saving there again is no news.
  Write("JWC_TEMP.TXT", kTracedInput);
  boxes = Run(u"35");
  EXPECT_TRUE(boxes.empty());
  Run(u"");
  EXPECT_EQ(Row1Shown(), 35);
}

TEST_F(SettingsFallback, OnceTheFileBesideCanBeWrittenAgainTheCopyGoes) {
  Write("JWC_TEMP.TXT", kTracedInput);
  fs::create_directory(dir_.Path() / "tq58.dat");
  Run(u"25");
  ASSERT_TRUE(fs::exists(UserCopy()));
  fs::remove(dir_.Path() / "tq58.dat");

  Write("JWC_TEMP.TXT", kTracedInput);
  EXPECT_TRUE(Run(u"").empty());
  EXPECT_EQ(Row1Shown(), 25);  // read from the copy
  EXPECT_FALSE(fs::exists(UserCopy()));
  ASSERT_EQ(DatLines().size(), 258u);
  EXPECT_EQ(DatLines()[2], "25");
}

TEST_F(SettingsFallback, SettingsThatCannotBeSavedAnywhereAreReportedEachTime) {
  Write("JWC_TEMP.TXT", kTracedInput);
  fs::create_directory(dir_.Path() / "tq58.dat");
  std::ofstream(home_.Path() / "tq58") << "a file where the folder goes";
  for (int run = 0; run < 2; ++run) {
    const std::vector<std::u16string> boxes = Run(u"25");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(u"保存できませんでした"), std::u16string::npos)
        << writertest::Utf8(boxes[0]);
    EXPECT_NE(boxes[0].find(dir_.File("tq58.dat")), std::u16string::npos);
  }
}

}  // namespace
