// The window reads the transfer file a batch at a time and keeps no records:
// its tally, what it says OK will do and the bytes OK writes are those of
// the document read whole and written back, on the sample, the fuzz corpus
// and a drawing of several batches.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "app/logic/StatusText.h"
#include "common/Numbers.h"
#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

namespace {

const std::filesystem::path kSource = TQ58_TESTS_DIR;

std::vector<std::filesystem::path> StreamedInputs() {
  std::vector<std::filesystem::path> files{kSource.parent_path() / "examples" / "JWC_TEMP.TXT"};
  for (const auto& e : std::filesystem::directory_iterator(kSource / "fuzz/corpus/transfer")) {
    files.push_back(e.path());
  }
  return files;
}

// Lines enough for several of the reader's batches, polylines across them.
std::string ManyBatches() {
  std::string s = "lg1\r\nly3\r\nlw5\r\n";
  for (int i = 0; i < 80000; ++i) {
    s += "lc" + std::to_string(101 + i % 300) + "\r\n";
    if (i % 7 == 0) s += "pl\r\n" + std::to_string(i) + " 0\r\n1 2\r\n3 4\r\n#\r\n";
    s += std::to_string(i) + " 1 " + std::to_string(i + 1) + " 2\r\n";
    if (i % 5 == 0) s += "ci " + std::to_string(i) + " 0 3\r\n";
  }
  return s;
}

// A case: a file of the sources, or the drawing of several batches.
std::vector<std::string> StreamedCases() {
  std::vector<std::string> names;
  for (const auto& file : StreamedInputs()) names.push_back(file.string());
  names.emplace_back("many batches");
  return names;
}

std::string CaseBytes(const std::string& name) {
  return name == "many batches" ? ManyBatches() : writertest::ReadBytes(name);
}

class StreamedWindowTest : public FormFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(StreamedWindowTest, TallyStatusAndOkAreThoseOfTheWholeDocument) {
  const std::string bytes = CaseBytes(GetParam());
  Write("JWC_TEMP.TXT", bytes);
  // The old path: the document read whole, counted, and written back.
  writertest::ScratchDir scratch;
  const std::filesystem::path copy = scratch.Path() / "JWC_TEMP.TXT";
  std::ofstream(copy, std::ios::binary) << bytes;
  const std::u16string copyName = copy.u16string();
  TJGdata whole;
  const TTransferRead read = OpenTransferChecked(whole, copyName);
  const TSxfTally tally(whole);
  TSxfTable wid;
  wid.fill(-1);
  wid[1] = 25;
  wid[2] = 0;
  wid[17] = 70;
  wid[256] = 30000;

  TForm1& f = Show();
  for (int row = 1; row <= kSxfRows; ++row) {
    const auto r = static_cast<std::size_t>(row);
    EXPECT_EQ(f.JWWnum[r], read == TTransferRead::Read ? tally.Counts()[r] : 0) << row;
  }
  for (const int row : {1, 2, 17, 256})
    view_.Edit(row, IntToText(wid[static_cast<std::size_t>(row)]));
  if (read == TTransferRead::Read) {
    // The status line says what the whole document says.
    EXPECT_EQ(view_.labelM.back(), StatusText(TRewritePreview(whole, true).For(wid)));
  }
  f.Button1Click();
  if (read == TTransferRead::Read) {
    ASSERT_TRUE(CloseTransfer(whole, wid, copyName, TSaveFailure::KeepTarget));
  }
  EXPECT_EQ(Read("JWC_TEMP.TXT"), writertest::ReadBytes(copy));
}

INSTANTIATE_TEST_SUITE_P(Files, StreamedWindowTest, ::testing::ValuesIn(StreamedCases()),
                         [](const auto& p) {
                           std::string name = std::filesystem::path(p.param).filename().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
