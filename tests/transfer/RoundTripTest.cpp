// Read, re-emit, save, read again: the document that comes back holds what
// the writer writes, entity by entity.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "platform/Keyboard.h"
#include "platform/TextFile.h"
#include "transfer/DimText.h"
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

void ExpectSameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b, bool col, bool ltp, bool wid) {
  EXPECT_EQ(a.LGrp, b.LGrp);
  EXPECT_EQ(a.Lay, b.Lay);
  EXPECT_EQ(a.Attr, b.Attr);
  if (col) {
    EXPECT_EQ(a.Col, b.Col);
  }
  if (ltp) {
    EXPECT_EQ(a.Ltp, b.Ltp);
  }
  if (wid) {
    EXPECT_EQ(a.Wid, b.Wid);
  }
}

// The text kind is written, and for the free size its sizes and colour; a
// preset's sizes come from the host's table.
void ExpectSameText(const TJwwEntText& a, const TJwwEntText& b) {
  EXPECT_EQ(a.no, b.no);
  EXPECT_EQ(a.cc, b.cc);
  EXPECT_EQ(a.cn, b.cn);
  if (a.cn == 0) {
    EXPECT_EQ(a.mw, b.mw);
    EXPECT_EQ(a.mh, b.mh);
    EXPECT_EQ(a.md, b.md);
    EXPECT_EQ(a.att.Col, b.att.Col);
  }
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
  EXPECT_EQ(a.fo, b.fo);
  EXPECT_EQ(Utf8(a.st), Utf8(b.st));
}

void ExpectSameLine(const TJwwEntLine& a, const TJwwEntLine& b) {
  ExpectSameAttr(a.att, b.att, true, true, true);
  EXPECT_EQ(a.x1, b.x1);
  EXPECT_EQ(a.y1, b.y1);
  EXPECT_EQ(a.x2, b.x2);
  EXPECT_EQ(a.y2, b.y2);
}

template <class T>
void ExpectSameSolidColour(const T& a, const T& b) {
  EXPECT_EQ(a.att.Col, b.att.Col);
  if (a.att.Col == 10) {
    EXPECT_EQ(a.Color, b.Color);
  }
}

// Everything but lines, and the order of kinds without block insertions.
void ExpectSameDocument(const TJGdata& a, const TJGdata& b) {
  std::vector<int> kindsA;
  std::vector<int> kindsB;
  for (int i = 0; i < a.EntN; ++i) {
    if (a.EntNo[i].yn != kEntBlk) kindsA.push_back(a.EntNo[i].yn);
  }
  for (int i = 0; i < b.EntN; ++i) kindsB.push_back(b.EntNo[i].yn);
  std::sort(kindsA.begin(), kindsA.end());
  std::sort(kindsB.begin(), kindsB.end());
  EXPECT_EQ(kindsA, kindsB);
  EXPECT_EQ(b.EntBlkN, 0);
  EXPECT_EQ(a.MojiCode, b.MojiCode);
  EXPECT_EQ(a.WidF, b.WidF);

  ASSERT_EQ(a.EntCircN, b.EntCircN);
  for (int i = 0; i < a.EntCircN; ++i) {
    SCOPED_TRACE("circle " + std::to_string(i));
    const auto& x = a.EntCirc[i];
    const auto& y = b.EntCirc[i];
    ExpectSameAttr(x.att, y.att, true, true, true);
    EXPECT_EQ(x.cx, y.cx);
    EXPECT_EQ(x.cy, y.cy);
    EXPECT_EQ(x.cr, y.cr);
  }
  ASSERT_EQ(a.EntArcN, b.EntArcN);
  for (int i = 0; i < a.EntArcN; ++i) {
    SCOPED_TRACE("arc " + std::to_string(i));
    const auto& x = a.EntArc[i];
    const auto& y = b.EntArc[i];
    ExpectSameAttr(x.att, y.att, true, true, true);
    EXPECT_EQ(x.cx, y.cx);
    EXPECT_EQ(x.cy, y.cy);
    EXPECT_EQ(x.cr, y.cr);
    EXPECT_EQ(x.sa, y.sa);
    EXPECT_EQ(x.ea, y.ea);
    EXPECT_EQ(x.he, y.he);
    EXPECT_EQ(x.ka, y.ka);
  }
  ASSERT_EQ(a.EntTextN, b.EntTextN);
  for (int i = 0; i < a.EntTextN; ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    ExpectSameAttr(a.EntText[i].att, b.EntText[i].att, false, false, false);
    ExpectSameText(a.EntText[i], b.EntText[i]);
  }
  ASSERT_EQ(a.EntPntN, b.EntPntN);
  for (int i = 0; i < a.EntPntN; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    ExpectSameAttr(a.EntPnt[i].att, b.EntPnt[i].att, true, false, true);
    EXPECT_EQ(a.EntPnt[i].px, b.EntPnt[i].px);
    EXPECT_EQ(a.EntPnt[i].py, b.EntPnt[i].py);
  }
  ASSERT_EQ(a.EntMarkN, b.EntMarkN);
  for (int i = 0; i < a.EntMarkN; ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    const auto& x = a.EntMark[i];
    const auto& y = b.EntMark[i];
    ExpectSameAttr(x.att, y.att, true, false, true);
    EXPECT_EQ(x.px, y.px);
    EXPECT_EQ(x.py, y.py);
    EXPECT_EQ(x.bai, y.bai);
    EXPECT_EQ(x.ang, y.ang);
    EXPECT_EQ(x.cod, y.cod);
  }
  ASSERT_EQ(a.EntDimN, b.EntDimN);
  for (int i = 0; i < a.EntDimN; ++i) {
    SCOPED_TRACE("dimension " + std::to_string(i));
    const auto& x = a.EntDim[i];
    const auto& y = b.EntDim[i];
    EXPECT_EQ(x.att.LGrp, y.att.LGrp);
    EXPECT_EQ(x.att.Lay, y.att.Lay);
    ExpectSameLine(x.lin, y.lin);
    // A dimension read without a text comes back with its measured length.
    TJwwEntText shown = x.txt;
    if (IsBlankText(shown.st)) shown.st = DimLengthText(x.lin.x1, x.lin.y1, x.lin.x2, x.lin.y2);
    ExpectSameText(shown, y.txt);
  }
  ASSERT_EQ(a.EntSld2N, b.EntSld2N);
  for (int i = 0; i < a.EntSld2N; ++i) {
    const auto& x = a.EntSld2[i];
    const auto& y = b.EntSld2[i];
    ExpectSameAttr(x.att, y.att, false, false, true);
    ExpectSameSolidColour(x, y);
    EXPECT_EQ(x.x1, y.x1);
    EXPECT_EQ(x.y2, y.y2);
  }
  ASSERT_EQ(a.EntSld3N, b.EntSld3N);
  for (int i = 0; i < a.EntSld3N; ++i) {
    const auto& x = a.EntSld3[i];
    const auto& y = b.EntSld3[i];
    ExpectSameAttr(x.att, y.att, false, false, false);
    ExpectSameSolidColour(x, y);
    EXPECT_EQ(x.x2, y.x2);
    EXPECT_EQ(x.y3, y.y3);
  }
  ASSERT_EQ(a.EntSld4N, b.EntSld4N);
  for (int i = 0; i < a.EntSld4N; ++i) {
    const auto& x = a.EntSld4[i];
    const auto& y = b.EntSld4[i];
    ExpectSameAttr(x.att, y.att, false, false, false);
    ExpectSameSolidColour(x, y);
    EXPECT_EQ(x.x3, y.x3);
    EXPECT_EQ(x.y4, y.y4);
  }
  for (auto [arrA, arrB, nA, nB, wid] :
       {std::tuple{&a.EntSldC, &b.EntSldC, a.EntSldCN, b.EntSldCN, false},
        std::tuple{&a.EntSldE, &b.EntSldE, a.EntSldEN, b.EntSldEN, true}}) {
    ASSERT_EQ(nA, nB);
    for (int i = 0; i < nA; ++i) {
      const auto& x = (*arrA)[i];
      const auto& y = (*arrB)[i];
      ExpectSameAttr(x.att, y.att, false, false, wid);
      ExpectSameSolidColour(x, y);
      EXPECT_EQ(x.cr, y.cr);
      EXPECT_EQ(x.he, y.he);
      EXPECT_EQ(x.da, y.da);
      EXPECT_EQ(x.fl, y.fl);
    }
  }
  for (auto [arrA, arrB, nA, nB] : {std::tuple{&a.EntSldO, &b.EntSldO, a.EntSldON, b.EntSldON},
                                    std::tuple{&a.EntSldG, &b.EntSldG, a.EntSldGN, b.EntSldGN}}) {
    ASSERT_EQ(nA, nB);
    for (int i = 0; i < nA; ++i) {
      const auto& x = (*arrA)[i];
      const auto& y = (*arrB)[i];
      ExpectSameAttr(x.att, y.att, false, false, false);
      ExpectSameSolidColour(x, y);
      EXPECT_EQ(x.cr, y.cr);
      EXPECT_EQ(x.da, y.da);
      EXPECT_EQ(x.ri, y.ri);
    }
  }
}

// Lines of no polyline, in order, and the lines of each polyline number.
struct LineGroups {
  std::vector<TJwwEntLine> loose;
  std::map<int, std::vector<TJwwEntLine>> byCurve;
};

LineGroups GroupLines(const TJGdata& g) {
  LineGroups out;
  for (int i = 0; i < g.EntLineN; ++i) {
    const TJwwEntLine& l = g.EntLine[i];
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
  void SetUp() override {
    platform::SetEscapeProbe([] { return false; });
  }
  void TearDown() override { platform::SetEscapeProbe(nullptr); }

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
    for (int n : {a.EntLineN, a.EntCircN, a.EntArcN, a.EntTextN, a.EntPntN, a.EntMarkN, a.EntDimN,
                  a.EntBlkN, a.EntSld2N, a.EntSld3N, a.EntSld4N, a.EntSldCN, a.EntSldEN, a.EntSldON,
                  a.EntSldGN}) {
      ASSERT_GT(n, 0) << "the file holds every kind";
    }
    TSxfTable keep;
    keep.fill(-1);
    ASSERT_TRUE(CloseTransfer(a, keep, dir_.File("b.txt"), TSaveFailure::KeepTarget));
    TJGdata b;
    Read(b, "b.txt");

    ExpectSameDocument(a, b);
    EXPECT_EQ(a.EntN - a.EntBlkN, b.EntN);
    // The plain walk keeps the file order, kind by kind ...
    for (int i = 0, j = 0; i < a.EntN; ++i) {
      if (a.EntNo[i].yn == kEntBlk) continue;
      EXPECT_EQ(a.EntNo[i].yn, b.EntNo[j++].yn) << "entry " << i;
    }
    // ... and writes polyline lines as plain lines.
    ASSERT_EQ(a.EntLineN, b.EntLineN);
    for (int i = 0; i < a.EntLineN; ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      ExpectSameLine(a.EntLine[i], b.EntLine[i]);
      EXPECT_EQ(b.EntLine[i].CrvNo, 0);
    }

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
  ExpectSameDocument(a, b);
  ASSERT_EQ(a.EntLineN, b.EntLineN);
  for (int i = 0; i < a.EntLineN; ++i) ExpectSameLine(a.EntLine[i], b.EntLine[i]);
}

}  // namespace
