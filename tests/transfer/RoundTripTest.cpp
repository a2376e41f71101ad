// Read, re-emit, save, read again: the document that comes back holds what
// the writer writes, entity by entity.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/TextFile.h"
#include "transfer/DocCompare.h"
#include "transfer/EntKinds.h"
#include "transfer/SxfWidth.h"
#include "transfer/WriterTestSupport.h"

using namespace writertest;

namespace {

// Every kind, attributes of every sort, two polylines, a dimension with a
// measured text, texts of a preset and of the free size, quoted texts with
// blanks and quotes, Japanese text and font, solids with their own colour,
// and a block insertion, which the writer does not write back.
const char kRich[] =
    "hk0\r\n"
    "lg1\r\nly2\r\nlc3\r\nlt2\r\nlw10\r\n"
    "0 0 10 0\r\n"
    "z1\r\nz3\r\n"
    "5 5 6 6\r\n"
    "ci 0 0 5\r\n"
    "z5\r\n"
    "ci 1 2 5.5 0 90 0.75 12.5\r\n"
    "lc101\r\nlw25\r\n"
    "pl\r\n0 0 1 0\r\n1 0 1 1\r\nz2\r\n1 1 0 1\r\n#\r\n"
    "pl\r\n2 2 3 3\r\n#\r\n"
    "ly3\r\npn7\r\n"
    "pt 1 2\r\n"
    "pt 3 4 2 45 5\r\n"
    "cn3\r\ncc2\r\ncn\"$<ＭＳ 明朝>\r\n"
    "ch 0 0 1 0 \"寸法 text with  blanks \r\n"
    "cv 1 1 0 1 \"縦\r\n"
    "cn0 2.5 3 0.5 4\r\n"
    "cs 2 2 1 0 \"free\r\n"
    "c2 0 0 1 1 \"x\"y\r\n"
    "lc102\r\nlt1\r\nlw13\r\n"
    "msg\r\n0 0 3 4\r\ncs 1 1 1 0 \"\r\n"
    "msg\r\n-110 -60 -110 60\r\ncs -112 -10 -112 10 \"120\r\n"
    "lc10 255\r\n"
    "sl 0 0 1 1\r\n"
    "sl 0 0 1 0 0 1\r\n"
    "lc8\r\n"
    "sl 0 0 1 0 1 1 0 1\r\n"
    "lc10 65280\r\n"
    "sc 0 0 5 1 0 0 360 0\r\n"
    "se 0 0 5 1 0 0 90 100\r\n"
    "so 0 0 2 1 0 0 360 1\r\n"
    "sg 0 0 2 1 0 0 90 1\r\n"
    "BL 5 5 blk\r\n"
    "lg0\r\nly0\r\nlc1\r\n"
    "0 0 -1 -1\r\n";

// Lines of no polyline, in order, and the lines of each polyline number.
struct LineGroups {
  std::vector<TJwwEntLine> loose;
  std::map<int, std::vector<TJwwEntLine>> byCurve;
};

LineGroups GroupLines(const TJGdata& g) {
  LineGroups out;
  for (int i = 0; i < g.EntLineN; ++i) {
    const TJwwEntLine& l = g.EntLine[static_cast<std::size_t>(i)];
    if (l.CrvNo > 0) {
      out.byCurve[l.CrvNo].push_back(l);
    } else {
      out.loose.push_back(l);
    }
  }
  return out;
}

class RoundTrip : public ::testing::Test {
 protected:
  void Read(TJGdata& g, const std::string& name) {
    ASSERT_TRUE(OpenTransfer(g, dir_.File(name))) << g.IoError;
  }

  ScratchDir dir_;
};

TEST_F(RoundTrip, RewriteKeepsEveryEntityButBlockInsertions) {
  for (const auto enc : {platform::SaveEncoding::Ansi, platform::SaveEncoding::Utf8Bom}) {
    SCOPED_TRACE(enc == platform::SaveEncoding::Ansi ? "CP932" : "UTF-8");
    std::string in;
    platform::EncodeText(Utf16(kRich), enc, in);
    WriteBytes(dir_.Path() / "a.txt", in);
    TJGdata a;
    Read(a, "a.txt");
    int missing = 0;
    ForEachKind([&](auto kind) {
      if (kind.Count(a) == 0) missing = kind.kCode;
    });
    ASSERT_EQ(missing, 0) << "the file holds every kind";
    TSxfTable keep;
    keep.fill(-1);
    ASSERT_TRUE(CloseTransfer(a, keep, dir_.File("b.txt"), TSaveFailure::KeepTarget));
    TJGdata b;
    Read(b, "b.txt");

    ExpectSamePlainRewrite(a, b);

    // Rewriting the rewrite changes nothing.
    ASSERT_TRUE(CloseTransfer(b, keep, dir_.File("c.txt"), TSaveFailure::KeepTarget));
    EXPECT_EQ(ReadBytes(dir_.Path() / "c.txt"), ReadBytes(dir_.Path() / "b.txt"));
  }
}

TEST_F(RoundTrip, PolylineWalkKeepsPolylineNumbers) {
  WriteBytes(dir_.Path() / "a.txt", std::string("\xEF\xBB\xBF") + kRich);
  TJGdata a;
  Read(a, "a.txt");
  a.SendMem(u"hd");
  a.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  ASSERT_TRUE(a.SaveTempFile(dir_.File("b.txt")));
  TJGdata b;
  Read(b, "b.txt");

  ExpectSameDocument(a, b);
  const LineGroups ga = GroupLines(a);
  const LineGroups gb = GroupLines(b);
  ASSERT_EQ(ga.loose.size(), gb.loose.size());
  for (std::size_t i = 0; i < ga.loose.size(); ++i) ExpectSameLine(ga.loose[i], gb.loose[i]);
  ASSERT_EQ(ga.byCurve.size(), 2u);
  ASSERT_EQ(gb.byCurve.size(), 2u);
  for (const auto& [crv, lines] : ga.byCurve) {
    SCOPED_TRACE("polyline " + std::to_string(crv));
    ASSERT_EQ(gb.byCurve.count(crv), 1u);
    const auto& back = gb.byCurve.at(crv);
    ASSERT_EQ(lines.size(), back.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectSameLine(lines[i], back[i]);
  }
}

TEST_F(RoundTrip, SampleTransferFile) {
  const auto sample =
      std::filesystem::path(TQ58_TEST_DATA_DIR) / ".." / ".." / "examples" / "JWC_TEMP.TXT";
  WriteBytes(dir_.Path() / "a.txt", ReadBytes(sample));
  TJGdata a;
  Read(a, "a.txt");
  ASSERT_GT(a.EntN, 20);
  TSxfTable keep;
  keep.fill(-1);
  ASSERT_TRUE(CloseTransfer(a, keep, dir_.File("b.txt"), TSaveFailure::KeepTarget));
  TJGdata b;
  Read(b, "b.txt");
  ExpectSamePlainRewrite(a, b);
}

}  // namespace
