// Comparing a document with the one read back from its rewrite: every field
// of every entity, but the attributes that the writer does not write.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/Text.h"
#include "support/Records.h"
#include "transfer/DimText.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

namespace writertest {

template <class Arr>
const auto& At(const Arr& arr, int i) {
  return arr[static_cast<std::size_t>(i)];
}

using testsupport::ExpectSameAtt;
using testsupport::ExpectSameRecord;
using testsupport::TCarried;

// What each kind's emitter writes of its attributes besides the layer group,
// the layer and the flag bits.
constexpr TCarried kLineAtt{};
constexpr TCarried kPointAtt{.ltp = false};
constexpr TCarried kTextAtt{.col = false, .ltp = false, .wid = false};
constexpr TCarried kSolidAtt{.ltp = false, .wid = false};
constexpr TCarried kSolidWidAtt{.ltp = false};

// The text kind is written, and for the free size its sizes and colour; a
// preset's sizes come from the host's table.
inline void ExpectSameText(const TJwwEntText& a, const TJwwEntText& b) {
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

// A polyline's number is not compared: the plain rewrite drops it.
inline void ExpectSameLine(const TJwwEntLine& a, const TJwwEntLine& b) {
  ExpectSameAtt(a.att, b.att, kLineAtt);
  TJwwEntLine plain = b;
  plain.CrvNo = a.CrvNo;
  ExpectSameRecord(a, plain);
}

// Everything but lines, and the order of kinds without block insertions.
inline void ExpectSameDocument(const TJGdata& a, const TJGdata& b) {
  std::vector<int> kindsA;
  std::vector<int> kindsB;
  for (int i = 0; i < a.EntN; ++i) {
    if (At(a.EntNo, i).yn != kEntBlk) kindsA.push_back(At(a.EntNo, i).yn);
  }
  for (int i = 0; i < b.EntN; ++i) kindsB.push_back(At(b.EntNo, i).yn);
  std::sort(kindsA.begin(), kindsA.end());
  std::sort(kindsB.begin(), kindsB.end());
  EXPECT_EQ(kindsA, kindsB);
  EXPECT_EQ(b.EntBlkN, 0);
  EXPECT_EQ(a.MojiCode, b.MojiCode);
  EXPECT_EQ(a.WidF, b.WidF);

  ASSERT_EQ(a.EntCircN, b.EntCircN);
  for (int i = 0; i < a.EntCircN; ++i) {
    SCOPED_TRACE("circle " + std::to_string(i));
    const auto& x = At(a.EntCirc, i);
    const auto& y = At(b.EntCirc, i);
    ExpectSameAtt(x.att, y.att, kLineAtt);
    ExpectSameRecord(x, y);
  }
  ASSERT_EQ(a.EntArcN, b.EntArcN);
  for (int i = 0; i < a.EntArcN; ++i) {
    SCOPED_TRACE("arc " + std::to_string(i));
    const auto& x = At(a.EntArc, i);
    const auto& y = At(b.EntArc, i);
    ExpectSameAtt(x.att, y.att, kLineAtt);
    ExpectSameRecord(x, y);
  }
  ASSERT_EQ(a.EntTextN, b.EntTextN);
  for (int i = 0; i < a.EntTextN; ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    ExpectSameAtt(At(a.EntText, i).att, At(b.EntText, i).att, kTextAtt);
    ExpectSameText(At(a.EntText, i), At(b.EntText, i));
  }
  ASSERT_EQ(a.EntPntN, b.EntPntN);
  for (int i = 0; i < a.EntPntN; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    ExpectSameAtt(At(a.EntPnt, i).att, At(b.EntPnt, i).att, kPointAtt);
    ExpectSameRecord(At(a.EntPnt, i), At(b.EntPnt, i));
  }
  ASSERT_EQ(a.EntMarkN, b.EntMarkN);
  for (int i = 0; i < a.EntMarkN; ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    const auto& x = At(a.EntMark, i);
    const auto& y = At(b.EntMark, i);
    ExpectSameAtt(x.att, y.att, kPointAtt);
    ExpectSameRecord(x, y);
  }
  ASSERT_EQ(a.EntDimN, b.EntDimN);
  for (int i = 0; i < a.EntDimN; ++i) {
    SCOPED_TRACE("dimension " + std::to_string(i));
    const auto& x = At(a.EntDim, i);
    const auto& y = At(b.EntDim, i);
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
    const auto& x = At(a.EntSld2, i);
    const auto& y = At(b.EntSld2, i);
    ExpectSameAtt(x.att, y.att, kSolidWidAtt);
    ExpectSameRecord(x, y);
  }
  ASSERT_EQ(a.EntSld3N, b.EntSld3N);
  for (int i = 0; i < a.EntSld3N; ++i) {
    const auto& x = At(a.EntSld3, i);
    const auto& y = At(b.EntSld3, i);
    ExpectSameAtt(x.att, y.att, kSolidAtt);
    ExpectSameRecord(x, y);
  }
  ASSERT_EQ(a.EntSld4N, b.EntSld4N);
  for (int i = 0; i < a.EntSld4N; ++i) {
    const auto& x = At(a.EntSld4, i);
    const auto& y = At(b.EntSld4, i);
    ExpectSameAtt(x.att, y.att, kSolidAtt);
    ExpectSameRecord(x, y);
  }
  for (auto [arrA, arrB, nA, nB, wid] :
       {std::tuple{&a.EntSldC, &b.EntSldC, a.EntSldCN, b.EntSldCN, false},
        std::tuple{&a.EntSldE, &b.EntSldE, a.EntSldEN, b.EntSldEN, true}}) {
    ASSERT_EQ(nA, nB);
    for (int i = 0; i < nA; ++i) {
      const auto& x = At(*arrA, i);
      const auto& y = At(*arrB, i);
      ExpectSameAtt(x.att, y.att, wid ? kSolidWidAtt : kSolidAtt);
      ExpectSameRecord(x, y);
    }
  }
  for (auto [arrA, arrB, nA, nB] : {std::tuple{&a.EntSldO, &b.EntSldO, a.EntSldON, b.EntSldON},
                                    std::tuple{&a.EntSldG, &b.EntSldG, a.EntSldGN, b.EntSldGN}}) {
    ASSERT_EQ(nA, nB);
    for (int i = 0; i < nA; ++i) {
      const auto& x = At(*arrA, i);
      const auto& y = At(*arrB, i);
      ExpectSameAtt(x.att, y.att, kSolidAtt);
      ExpectSameRecord(x, y);
    }
  }
}

// After the closing stage's rewrite: the same entities in the same order,
// block insertions left out, and polyline lines as plain lines.
inline void ExpectSamePlainRewrite(const TJGdata& a, const TJGdata& b) {
  ExpectSameDocument(a, b);
  EXPECT_EQ(a.EntN - a.EntBlkN, b.EntN);
  for (int i = 0, j = 0; i < a.EntN && j < b.EntN; ++i) {
    if (At(a.EntNo, i).yn == kEntBlk) continue;
    EXPECT_EQ(At(a.EntNo, i).yn, At(b.EntNo, j++).yn) << "entry " << i;
  }
  ASSERT_EQ(a.EntLineN, b.EntLineN);
  for (int i = 0; i < a.EntLineN; ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    ExpectSameLine(At(a.EntLine, i), At(b.EntLine, i));
    EXPECT_EQ(At(b.EntLine, i).CrvNo, 0);
  }
}

}  // namespace writertest
