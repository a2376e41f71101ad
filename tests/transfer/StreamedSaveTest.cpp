// A save announced with StreamSave writes full blocks of the queue into the
// new file while lines are still being queued. The file must still be
// replaced atomically (the old content stays until the save), with exactly
// the bytes of an in-memory save; streamed lines must read back and be taken
// back as before; stopping (Escape) must discard everything streamed; a
// failing save must leave no new file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

namespace {

using writertest::ReadBytes;
using writertest::ScratchDir;
using writertest::WriteBytes;

// Lines enough for several blocks, with texts that the ANSI code page lacks
// or that UTF-8 cannot hold (a lone surrogate), which read back from their
// kept texts.
std::vector<std::u16string> ManyLines(std::size_t bytes) {
  std::vector<std::u16string> lines;
  std::size_t total = 0;
  for (int i = 0; total < bytes; ++i) {
    std::u16string line = u"12345.678 " + std::u16string(static_cast<std::size_t>(i % 61), u'9');
    if (i % 17 == 0) line += u" 寸法";
    if (i % 5001 == 0) line += u" \U0001F600 \u00E9";
    if (i % 7919 == 0) line += char16_t{0xD800};
    lines.push_back(line);
    total += line.size() + 2;
  }
  return lines;
}

std::size_t TemporaryFiles(const ScratchDir& dir) {
  const auto names = dir.Entries();
  return static_cast<std::size_t>(std::count_if(
      names.begin(), names.end(), [](const auto& n) { return n.rfind(".tq58tmp-", 0) == 0; }));
}

std::string Expected(const TJGdata& g) {
  std::string bytes;
  platform::EncodeText(g.t_Mem.Text(),
                       g.MojiCode ? platform::SaveEncoding::Utf8Bom : platform::SaveEncoding::Ansi,
                       bytes);
  return bytes;
}

class StreamedSave : public testing::TestWithParam<bool> {
 protected:
  std::u16string Target() const { return dir_.File("JWC_TEMP.TXT"); }
  std::filesystem::path TargetPath() const { return dir_.Path() / "JWC_TEMP.TXT"; }

  ScratchDir dir_;
};

TEST_P(StreamedSave, WritesTheBytesOfAnInMemorySaveAndReplacesOnlyAtTheEnd) {
  WriteBytes(TargetPath(), "old\r\n");
  const std::vector<std::u16string> lines = ManyLines(10u << 20);
  TJGdata g;
  g.MojiCode = GetParam();
  g.StreamSave(Target());
  for (const auto& l : lines) g.SendMem(l);
  // Blocks went to the new file; the old one is untouched so far.
  EXPECT_EQ(TemporaryFiles(dir_), 1u);
  EXPECT_EQ(ReadBytes(TargetPath()), "old\r\n");
  EXPECT_LT(g.t_Mem.PieceCount(), 2);
  ASSERT_EQ(g.t_MemN, static_cast<int>(lines.size()));
  std::u16string joined;
  for (const auto& l : lines) joined += l + u"\r\n";
  EXPECT_TRUE(g.t_Mem.Text() == joined);
  for (int i : {0, 1, 7919, 15838, 100000, g.t_MemN - 1}) {
    EXPECT_TRUE(g.t_Mem[i] == lines[static_cast<std::size_t>(i)]) << i;
  }

  ASSERT_TRUE(g.SaveTempFile(Target()));
  const std::string saved = ReadBytes(TargetPath());
  EXPECT_TRUE(saved == Expected(g));
  EXPECT_EQ(TemporaryFiles(dir_), 0u);
  // The lines stay queued: they read back, and a second save to another
  // file writes the same bytes.
  EXPECT_TRUE(g.t_Mem[0] == lines[0]);
  EXPECT_TRUE(g.t_Mem[7919] == lines[7919]);
  ASSERT_TRUE(g.SaveTempFile(dir_.File("again.txt")));
  EXPECT_TRUE(ReadBytes(dir_.Path() / "again.txt") == saved);
}

TEST_P(StreamedSave, TakingBackStreamedLines) {
  const std::vector<std::u16string> lines = ManyLines(9u << 20);
  TJGdata g;
  g.MojiCode = GetParam();
  g.StreamSave(Target());
  for (const auto& l : lines) g.SendMem(l);
  // Back into the streamed part, then on from there.
  g.t_Mem.Truncate(100);
  g.t_MemN = g.t_Mem.Count();
  g.SendMem(u"after");
  ASSERT_EQ(g.t_Mem.Count(), 101);
  EXPECT_TRUE(g.t_Mem[99] == lines[99]);
  EXPECT_TRUE(g.t_Mem[100] == u"after");
  ASSERT_TRUE(g.SaveTempFile(Target()));
  EXPECT_TRUE(ReadBytes(TargetPath()) == Expected(g));
}

// Escape empties the queue: what was streamed is discarded with the new
// file, and the save writes only what was queued after the stop.
TEST_P(StreamedSave, StoppingDiscardsWhatWasStreamed) {
  WriteBytes(TargetPath(), "old\r\n");
  TJGdata g;
  g.MojiCode = GetParam();
  g.StreamSave(Target());
  for (const auto& l : ManyLines(9u << 20)) g.SendMem(l);
  g.StopJwwGaibu();
  EXPECT_EQ(TemporaryFiles(dir_), 0u);
  EXPECT_EQ(ReadBytes(TargetPath()), "old\r\n");
  g.SendMem(u"lg0");
  g.SendMem(u"ly2");
  ASSERT_TRUE(g.SaveTempFile(Target()));
  EXPECT_EQ(ReadBytes(TargetPath()),
            std::string(GetParam() ? "\xEF\xBB\xBF" : "") + "lg0\r\nly2\r\n");
}

TEST_P(StreamedSave, SavingElsewhereLeavesTheStreamForItsOwnFile) {
  TJGdata g;
  g.MojiCode = GetParam();
  g.StreamSave(Target());
  for (const auto& l : ManyLines(5u << 20)) g.SendMem(l);
  ASSERT_TRUE(g.SaveTempFile(dir_.File("other.txt")));
  EXPECT_TRUE(ReadBytes(dir_.Path() / "other.txt") == Expected(g));
  EXPECT_FALSE(std::filesystem::exists(TargetPath()));
  ASSERT_TRUE(g.SaveTempFile(Target()));
  EXPECT_TRUE(ReadBytes(TargetPath()) == Expected(g));
}

// The rename fails (a folder took the file's place meanwhile): nothing new
// is left in the folder and the failure is reported.
TEST_P(StreamedSave, FailedSaveRemovesTheNewFile) {
  TJGdata g;
  g.MojiCode = GetParam();
  g.StreamSave(Target());
  for (const auto& l : ManyLines(5u << 20)) g.SendMem(l);
  std::filesystem::create_directory(TargetPath());
  EXPECT_FALSE(g.SaveTempFile(Target(), TSaveFailure::DeleteTarget));
  EXPECT_FALSE(g.IoError.empty());
  EXPECT_EQ(TemporaryFiles(dir_), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(TargetPath()));
}

TEST_P(StreamedSave, ReleasedDocumentLeavesNoFile) {
  {
    TJGdata g;
    g.MojiCode = GetParam();
    g.StreamSave(Target());
    for (const auto& l : ManyLines(5u << 20)) g.SendMem(l);
  }
  EXPECT_TRUE(dir_.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Encodings, StreamedSave, testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "Utf8" : "Ansi"); });

}  // namespace
