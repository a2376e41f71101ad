// Comparing a document with the one read back from its rewrite: every
// field that the writer writes, entity by entity.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "common/MyFunc.h"
#include "transfer/DimText.h"
#include "transfer/JwwGaibu.h"
#include "transfer/WriterTestSupport.h"

namespace writertest {

template <class Arr>
const auto& At(const Arr& arr, int i) {
  return arr[static_cast<std::size_t>(i)];
}

inline void ExpectSameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b, bool col, bool ltp,
                           bool wid) {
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

inline void ExpectSameLine(const TJwwEntLine& a, const TJwwEntLine& b) {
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
    ExpectSameAttr(x.att, y.att, true, true, true);
    EXPECT_EQ(x.cx, y.cx);
    EXPECT_EQ(x.cy, y.cy);
    EXPECT_EQ(x.cr, y.cr);
  }
  ASSERT_EQ(a.EntArcN, b.EntArcN);
  for (int i = 0; i < a.EntArcN; ++i) {
    SCOPED_TRACE("arc " + std::to_string(i));
    const auto& x = At(a.EntArc, i);
    const auto& y = At(b.EntArc, i);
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
    ExpectSameAttr(At(a.EntText, i).att, At(b.EntText, i).att, false, false, false);
    ExpectSameText(At(a.EntText, i), At(b.EntText, i));
  }
  ASSERT_EQ(a.EntPntN, b.EntPntN);
  for (int i = 0; i < a.EntPntN; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    ExpectSameAttr(At(a.EntPnt, i).att, At(b.EntPnt, i).att, true, false, true);
    EXPECT_EQ(At(a.EntPnt, i).px, At(b.EntPnt, i).px);
    EXPECT_EQ(At(a.EntPnt, i).py, At(b.EntPnt, i).py);
  }
  ASSERT_EQ(a.EntMarkN, b.EntMarkN);
  for (int i = 0; i < a.EntMarkN; ++i) {
    SCOPED_TRACE("mark " + std::to_string(i));
    const auto& x = At(a.EntMark, i);
    const auto& y = At(b.EntMark, i);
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
    ExpectSameAttr(x.att, y.att, false, false, true);
    ExpectSameSolidColour(x, y);
    EXPECT_EQ(x.x1, y.x1);
    EXPECT_EQ(x.y2, y.y2);
  }
  ASSERT_EQ(a.EntSld3N, b.EntSld3N);
  for (int i = 0; i < a.EntSld3N; ++i) {
    const auto& x = At(a.EntSld3, i);
    const auto& y = At(b.EntSld3, i);
    ExpectSameAttr(x.att, y.att, false, false, false);
    ExpectSameSolidColour(x, y);
    EXPECT_EQ(x.x2, y.x2);
    EXPECT_EQ(x.y3, y.y3);
  }
  ASSERT_EQ(a.EntSld4N, b.EntSld4N);
  for (int i = 0; i < a.EntSld4N; ++i) {
    const auto& x = At(a.EntSld4, i);
    const auto& y = At(b.EntSld4, i);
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
      const auto& x = At(*arrA, i);
      const auto& y = At(*arrB, i);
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
      const auto& x = At(*arrA, i);
      const auto& y = At(*arrB, i);
      ExpectSameAttr(x.att, y.att, false, false, false);
      ExpectSameSolidColour(x, y);
      EXPECT_EQ(x.cr, y.cr);
      EXPECT_EQ(x.da, y.da);
      EXPECT_EQ(x.ri, y.ri);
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
