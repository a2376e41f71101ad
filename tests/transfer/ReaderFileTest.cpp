// Reading whole files: encodings, line ends, and files that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "platform/FileSystem.h"
#include "support/FailingStream.h"
#include "support/Scratch.h"
#include "transfer/ReadTransfer.h"

using readertest::Kinds;
using readertest::Utf8;

namespace {

// The reader takes its file name as UTF-16, so the path is built with std::filesystem and
// converted last.
std::u16string DataFile(const char* name) {
  return platform::FromFsPath(std::filesystem::path(TQ58_TEST_DATA_DIR) / "transfer" / name);
}

// Every fixture holds the same drawing in another encoding or with other
// line ends.
void ExpectFixtureDrawing(const TJGdata& jg) {
  EXPECT_EQ(jg.ZumenXsize, 420.0);
  EXPECT_EQ(jg.ZumenYsize, 297.0);
  EXPECT_EQ(jg.CurLGrp, 1);
  EXPECT_EQ(jg.CurLay, 2);
  EXPECT_EQ(jg.CurCol, 101);
  EXPECT_EQ(jg.CurWid, 25);
  EXPECT_TRUE(jg.WidF);
  // LayName is one flat table with sixteen layers to a group, so layer 2 of group 1 is entry 18.
  // The expected text is spelled as UTF-8 bytes, which keeps it independent of the encoding the
  // compiler assumes for this source.
  EXPECT_EQ(Utf8(jg.LayName[1 * 16 + 2]), "\xE5\xA3\x81");  // 壁
  // The checks below index into the entity arrays, so a wrong list of kinds must stop here. ASSERT
  // leaves only this helper; the caller goes on with its next fixture.
  ASSERT_EQ(Kinds(jg), (std::vector<int>{kEntLine, kEntLine, kEntCirc, kEntArc, kEntPnt, kEntMark,
                                         kEntText, kEntDim, kEntSld4}));
  EXPECT_EQ(jg.EntLine[1].y2, 50.0);
  EXPECT_EQ(jg.EntArc[0].att.Col, 102);
  EXPECT_EQ(jg.EntMark[0].att.Col, 103);
  EXPECT_EQ(jg.EntMark[0].cod, 3);
  // 寸法は現場合わせ
  EXPECT_EQ(Utf8(jg.EntText[0].st),
            "\xE5\xAF\xB8\xE6\xB3\x95\xE3\x81\xAF\xE7\x8F\xBE\xE5\xA0\xB4\xE5\x90\x88\xE3\x82"
            "\x8F\xE3\x81\x9B");
  // A dimension is one entry in the order list, yet it carries a whole line and a whole text of
  // its own.
  EXPECT_EQ(jg.EntDim[0].lin.att.Col, 116);
  EXPECT_EQ(jg.EntDim[0].lin.y1, -10.0);
  EXPECT_EQ(jg.EntDim[0].txt.st, u"100");
  // The last line is read whether a line break ends it or not.
  EXPECT_EQ(jg.EntSld4[0].Color, 255);
  EXPECT_EQ(jg.EntSld4[0].y4, 10.0);
}

using testsupport::ScratchDir;

}  // namespace

TEST(ReaderFile, EveryEncodingAndLineEndReadsTheSameDrawing) {
  struct Case {
    const char* file;
    // True only for UTF-8 with its mark; both UTF-16 files leave the flag false although they have
    // a mark too.
    bool mojiCode;
  };
  const Case cases[] = {
      {"utf8-bom.txt", true},     {"cp932.txt", false},     {"utf16le-bom.txt", false},
      {"utf16be-bom.txt", false}, {"mixed-eol.txt", false}, {"no-final-eol.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Reading adds to a document, so each fixture needs a fresh one.
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(DataFile(c.file)));
    EXPECT_TRUE(jg.IoError.empty());
    EXPECT_EQ(jg.MojiCode, c.mojiCode);
    ExpectFixtureDrawing(jg);
  }
}

TEST(ReaderFile, ReadingAddsToTheDocumentAndResetsTheEncodingFlag) {
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(DataFile("utf8-bom.txt")));
  // The flag must be seen set here, or the false after the second read would not prove a reset.
  EXPECT_TRUE(jg.MojiCode);
  ASSERT_TRUE(jg.OpenTempFile(DataFile("cp932.txt")));
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 18);
  EXPECT_EQ(jg.EntNo[9].yn, kEntLine);
  EXPECT_EQ(jg.EntNo[9].no, 2);
}

TEST(ReaderFile, FilesThatCannotBeReadLeaveTheDocumentAlone) {
  ScratchDir dir;
  const std::filesystem::path missing = dir.Path() / "JWC_TEMP.TXT";
  struct Case {
    std::u16string name;
    // Only the start of the message; what follows the colon is left open.
    std::string reason;
  };
  const Case cases[] = {
      {u"", "no file name"},
      {platform::FromFsPath(missing), "cannot open '" + missing.string() + "': "},
      {platform::FromFsPath(dir.Path()), "cannot read '" + dir.Path().string() + "': "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.name));
    TJGdata jg;
    // Set beforehand, so that the failed call has something to clear.
    jg.MojiCode = true;
    EXPECT_FALSE(jg.OpenTempFile(c.name));
    EXPECT_FALSE(jg.MojiCode);
    EXPECT_EQ(jg.EntN, 0);
    EXPECT_EQ(jg.ZumenXsize, 1189.0);
    // Searching backwards from position 0 can match only there, which makes this a starts-with
    // test.
    EXPECT_EQ(jg.IoError.rfind(c.reason, 0), 0U) << jg.IoError;
    EXPECT_EQ(jg.IoError.find('\n'), std::string::npos);
  }
}

TEST(ReaderFile, AFileThatFailsMidwayIsNotReadAtAll) {
  // Lines enough for several blocks, so that some were read before the
  // failure; the header line would change the paper size.
  std::string bytes = "\xEF\xBB\xBFhzs 420 297\r\nlc5\r\n";
  while (bytes.size() < 3u << 20) bytes += "12 34 56 78\r\n";
  // Parsed in full, these 3 MiB would give over 240,000 line entities, so a count of 0 shows that
  // nothing was kept.
  testsupport::FailingStream in(bytes);
  TJGdata jg;
  EXPECT_FALSE(ReadTransfer(jg, in, u"JWC_TEMP.TXT"));
  EXPECT_EQ(jg.IoError.rfind("cannot read 'JWC_TEMP.TXT': ", 0), 0U) << jg.IoError;
  // The UTF-8 mark was among the bytes, but a failed read does not leave the flag set.
  EXPECT_FALSE(jg.MojiCode);
  EXPECT_EQ(jg.EntN, 0);
  EXPECT_EQ(jg.EntLineN, 0);
  EXPECT_EQ(jg.ZumenXsize, 1189.0);
  EXPECT_EQ(jg.CurCol, 1);
}

TEST(ReaderFile, EmptyFileAndBlankLinesReadAsNothing) {
  ScratchDir dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool mojiCode;
  };
  const Case cases[] = {
      {"empty.txt", "", false},
      {"bom-only.txt", "\xEF\xBB\xBF", true},
      {"blank-lines.txt", "\r\n\r\n  \n\t\r", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path p = dir.Path() / c.name;
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // read. Binary mode keeps the line ends as written.
    std::ofstream(p, std::ios::binary) << c.bytes;
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(platform::FromFsPath(p)));
    EXPECT_EQ(jg.MojiCode, c.mojiCode);
    EXPECT_EQ(jg.EntN, 0);
  }
}

TEST(ReaderFile, LineBreaksOfEveryKindSeparateLines) {
  ScratchDir dir;
  const std::filesystem::path p = dir.Path() / "breaks.txt";
  // CR LF, a lone CR, a lone LF, and LF CR which is two breaks.
  std::ofstream(p, std::ios::binary) << "0 0 1 1\r\n0 0 2 2\r0 0 3 3\n0 0 4 4\n\r0 0 5 5";
  TJGdata jg;
  ASSERT_TRUE(jg.OpenTempFile(platform::FromFsPath(p)));
  // A missed break would lower the count: with the lone CR kept as a character, "0 0 2 2\r0 0 3 3"
  // splits into seven tokens and makes no line. The empty line inside LF CR adds nothing.
  ASSERT_EQ(jg.EntLineN, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(jg.EntLine[static_cast<std::size_t>(i)].x2, i + 1.0);
}
