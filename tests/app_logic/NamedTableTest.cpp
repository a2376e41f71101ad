// Named width tables: saved in the settings file's format, opened into the
// 256 cells alone, the last four listed; a file that is no table changes
// nothing.
#include <filesystem>

#include "FormFixture.h"
#include "platform/FileSystem.h"

namespace {

using NamedTableTest = FormFixture;

TEST_F(NamedTableTest, SavedTableOpensIntoTheCellsAlone) {
  // Named in UTF-16: a narrow name is taken in the ANSI code page on Windows.
  const std::filesystem::path table = dir_.Path() / std::u16string(u"細線.tbl");
  TForm1& f = Show();
  view_.Edit(1, u"25");
  view_.Edit(4, u"70");
  view_.tableFile = platform::FromFsPath(table);
  f.SaveTable();
  EXPECT_EQ(view_.asked, std::vector<bool>{true});
  EXPECT_EQ(writertest::ReadBytes(table), DatBytes(50, 50, {{1, 25}, {4, 70}}));

  // Another run: other widths, the window elsewhere.
  view_.Edit(1, u"-1");
  view_.Edit(2, u"13");
  view_.pos = {300, 200};
  view_.tableFile.clear();
  f.OpenTable();  // the dialog cancelled
  EXPECT_EQ(view_.Cell(2, 1), u"-1");
  view_.tableFile = platform::FromFsPath(table);
  f.OpenTable();
  EXPECT_EQ(view_.Cell(2, 1), u"25");
  EXPECT_EQ(view_.Cell(2, 2), u"-1");
  EXPECT_EQ(view_.Cell(2, 4), u"70");
  EXPECT_EQ(view_.labelM.back(), u"線幅表 細線.tbl を開きました（2 行変更）");
  EXPECT_EQ(view_.pos, (TWindowPos{300, 200}));
  f.Button1Click();
  EXPECT_EQ(f.JWWwid[1], 25);
  EXPECT_EQ(DatLines()[0], "300");
}

TEST_F(NamedTableTest, AFileThatIsNoTableChangesNothing) {
  Write("notes.txt",
        "\xEF\xBB\xBF"
        "50\r\n50\r\nthin lines\r\n");
  TForm1& f = Show();
  view_.Edit(3, u"18");
  const std::size_t labels = view_.labelM.size();
  for (const char* name : {"notes.txt", "missing.tbl"}) {
    f.OpenTable(dir_.File(name));
    EXPECT_EQ(view_.Cell(2, 3), u"18") << name;
  }
  ASSERT_EQ(view_.errors.size(), 2u);
  EXPECT_EQ(view_.errors[0].rfind(u"線幅表ではない", 0), 0u);
  EXPECT_EQ(view_.errors[1].rfind(u"線幅表を読めません", 0), 0u);
  EXPECT_EQ(view_.labelM.size(), labels);
  EXPECT_TRUE(f.RecentTables().empty());
}

TEST_F(NamedTableTest, TheLastFourAreKeptNewestFirstForTheNextRun) {
  TForm1& f = Show();
  for (const char* name : {"a.tbl", "b.tbl", "c.tbl", "d.tbl", "e.tbl", "c.tbl"}) {
    view_.tableFile = dir_.File(name);
    f.SaveTable();
  }
  const std::vector<std::u16string> want{dir_.File("c.tbl"), dir_.File("e.tbl"), dir_.File("d.tbl"),
                                         dir_.File("b.tbl")};
  EXPECT_EQ(f.RecentTables(), want);
  const std::string list = Read("tq58.recent");
  EXPECT_EQ(list.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 4);
  f.Button2Click();

  TFakeView again;
  TForm1 next(again, dir_.File("tq58"));
  next.FormShow();
  EXPECT_EQ(next.RecentTables(), want);
  next.FormClose();
}

TEST_F(NamedTableTest, TheFileDialogStartsInTheLastTablesFolder) {
  TForm1& f = Show();
  EXPECT_EQ(f.TableFolder(), u"");  // none used yet: the system's choice
  std::filesystem::create_directory(dir_.Path() / "tables");
  view_.tableFile = platform::FromFsPath(dir_.Path() / "tables" / "fine.tbl");
  f.SaveTable();
  EXPECT_EQ(f.TableFolder(), dir_.File("tables"));
  f.Button2Click();
  // The next run too, from the list it keeps.
  TFakeView again;
  TForm1 next(again, dir_.File("tq58"));
  next.FormShow();
  EXPECT_EQ(next.TableFolder(), dir_.File("tables"));
  next.FormClose();
}

}  // namespace
