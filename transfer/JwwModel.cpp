/*
 * Sets up, resets and releases a transfer document's state, and copies the working attributes into
 * the entities made from it. Attribute lines change the w_ fields one at a time, and SetEntAttr
 * and FillTextFromWork take whatever those hold when they are called, so the fields must be right
 * before an entity is filled. DataInit serves the constructor and also a read that fails midway,
 * which must leave nothing of the file behind.
 */
#include "transfer/EntKinds.h"
#include "transfer/JwwGaibu.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // Working attributes: the writer's start state, plus the reading state it
  // leaves alone.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  // Drawing settings (RGB is left as it is)
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  // Text kinds are numbered from 1, so slot 0 of the eleven is not set.
  for (std::size_t k = 1; k <= 10; ++k) Mojisyu[k] = TJwwTextKind{3.0, 3.0, 0.0, 2};
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  // Attributes in force in the host
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  // Indicated points and the width flag
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  // Layer groups and layers
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  // A layer's slot is group * 16 + layer: group 2, layer 3 is slot 35.
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  // Entities
  EntN = 0;
  EntNo.Release();
  ForEachKind([this](auto kind) {
    kind.Count(*this) = 0;
    kind.Array(*this).Release();
  });
  records_.Reset();
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;

  // Writer state
  t_MemN = 0;
  t_Mem.Clear();
  t_PLineN = 0;
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<TJwwPLine>().swap(t_PLine);
  aCol = 0;
  aSCol = 0;
  IoError.clear();
}

void TJGdata::DataFree() {
  std::vector<int>().swap(LGrpStat);
  std::vector<std::u16string>().swap(LGrpName);
  std::vector<int>().swap(LayStat);
  std::vector<std::u16string>().swap(LayName);
  std::vector<TJwwIndPoint>().swap(IPoints);
  EntNo.Release();
  ForEachKind([this](auto kind) { kind.Array(*this).Release(); });
  records_.Reset();
  t_Mem.Clear();
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
  // The count goes up first, so the array has room for the new entry at EntN - 1.
  ++EntN;
  EntNo.GrowFor(EntN);
  EntNo[static_cast<std::size_t>(EntN) - 1] = TJwwEntNo{a_yn, a_no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

void ApplyTextKind(TJwwEntText& t, int kind, const std::array<TJwwTextKind, 11>& mojisyu,
                   double freeW, double freeH, double freeD, int freeC) {
  // Kind 3 takes its sizes and colour from slot 3; 0, 11 or a negative kind takes the free values
  // instead, so the table is never indexed outside 1 to 10.
  if (kind >= 1 && kind <= 10) {
    const TJwwTextKind& k = mojisyu[static_cast<std::size_t>(kind)];
    t.mw = k.mw;
    t.mh = k.mh;
    t.md = k.md;
    t.att.Col = k.mc;
  } else {
    t.mw = freeW;
    t.mh = freeH;
    t.md = freeD;
    t.att.Col = freeC;
  }
}

void TJGdata::FillTextFromWork(TJwwEntText& t) const {
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  ApplyTextKind(t, w_Mjs, Mojisyu, w_MjsW, w_MjsH, w_MjsD, w_MjsC);
  t.fo = w_Font;
}
