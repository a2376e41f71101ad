// A run that did not read the transfer file never writes it: OK then closes
// as Cancel does, says why in a message box, and still saves the settings.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "support/Permissions.h"

namespace {

namespace fs = std::filesystem;

struct UnreadCase {
  const char* name;
  // Puts something at JWC_TEMP.TXT (or nothing); false: the case cannot be
  // made here (it is skipped).
  std::function<bool(const fs::path&)> make;
  std::u16string status;
  std::u16string boxSays;  // a part of the message box's text
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

// What is at path, links not followed: the bytes of a file, a folder's or a
// link's mark, or nothing.
std::optional<std::string> WhatIsAt(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(path, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (st.type() == fs::file_type::directory) return "<folder>";
  if (st.type() == fs::file_type::symlink)
    return "<link to " + fs::read_symlink(path).string() + ">";
  return writertest::ReadBytes(path);
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
  return true;
}

class UnreadFile : public FormFixture, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadFile, OkWritesNothingSaysWhyAndSavesTheSettings) {
  const UnreadCase& c = GetParam();
  const fs::path file = dir_.Path() / "JWC_TEMP.TXT";
  if (!c.make(file)) GTEST_SKIP() << "cannot be made here";
  const std::optional<std::string> before = WhatIsAt(file);
  TForm1& f = Show();
  EXPECT_EQ(view_.labelM.back(), c.status) << writertest::Utf8(view_.labelM.back());
  view_.Edit(1, u"25");
  EXPECT_EQ(view_.labelM.back(), c.status);  // an edit does not hide it
  f.Button1Click();
  EXPECT_EQ(view_.closeCalls, 1);
  EXPECT_EQ(WhatIsAt(file), before);
  ASSERT_EQ(view_.errors.size(), 1u);
  EXPECT_NE(view_.errors[0].find(c.boxSays), std::u16string::npos)
      << writertest::Utf8(view_.errors[0]);
  EXPECT_NE(view_.errors[0].find(dir_.File("JWC_TEMP.TXT")), std::u16string::npos);
  // Nothing announces a rewrite that does not happen.
  EXPECT_EQ(std::count(view_.labelM.begin(), view_.labelM.end(), u"SXF線色の線幅変更を行います"),
            0);
  const std::vector<std::string> dat = DatLines();
  ASSERT_EQ(dat.size(), 258u);
  EXPECT_EQ(dat[2], "25");
  // The folder holds nothing new beside the program's own files.
  for (const std::string& name : dir_.Entries()) {
    EXPECT_TRUE(name == "JWC_TEMP.TXT" || name == "tq58.dat") << name;
  }
  std::error_code ec;
  fs::remove(file, ec);  // a link to a system file must not be followed at clean-up
}

const std::u16string kNothingChanged = u"何も変更していません";

std::vector<UnreadCase> Cases() {
  std::vector<UnreadCase> cases = {
      {"Missing", [](const fs::path&) { return true; }, u"JWC_TEMP.TXT がありません",
       u"JWC_TEMP.TXT がないため、何も書き込んでいません"},
      {"Folder", [](const fs::path& p) { return fs::create_directory(p); },
       u"JWC_TEMP.TXT を読めません: it is a folder", u"it is a folder"},
      {"NoTransferLine",
       [](const fs::path& p) {
         // Four words on a line alone read as a line from 0,0 to 0,0.
         return WriteFile(p, "Read me first\r\nfour words on line\r\n");
       },
       u"JWC_TEMP.TXT を読めません: 転送データなし", u"転送データなし"},
      {"Empty", [](const fs::path& p) { return WriteFile(p, ""); },
       u"JWC_TEMP.TXT を読めません: 転送データなし", kNothingChanged},
      {"LinkToNothing",
       [](const fs::path& p) {
         std::error_code ec;
         fs::create_symlink(p.parent_path() / "gone.txt", p, ec);
         return !ec;
       },
       u"JWC_TEMP.TXT を読めません: No such file or directory", kNothingChanged},
  };
#if defined(__unix__)
  cases.push_back({"NoPermission",
                   [](const fs::path& p) {
                     WriteFile(p, kTracedInput);
                     fs::permissions(p, fs::perms::none);
                     return testsupport::PermissionsBind();
                   },
                   u"JWC_TEMP.TXT を読めません: Permission denied", u"Permission denied"});
#endif
#if defined(__linux__)
  // Opens, then the first read fails: the process's own memory at address 0
  // is not mapped.
  cases.push_back({"FailsMidway",
                   [](const fs::path& p) {
                     std::error_code ec;
                     fs::create_symlink("/proc/self/mem", p, ec);
                     return !ec;
                   },
                   u"JWC_TEMP.TXT を読めません: Input/output error", u"Input/output error"});
#endif
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadFile, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
