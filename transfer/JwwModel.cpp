#include "transfer/JwwGaibu.h"

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // Group 1: the writer's start state, plus the reading state it leaves alone.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  // Group 2 (RGB is left as it is)
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  for (std::size_t k = 1; k <= 10; ++k) Mojisyu[k] = TJwwTextKind{3.0, 3.0, 0.0, 2};
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  // Group 3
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

  // Group 4
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  // Group 5
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  // Group 6
  EntN = 0;
  EntNo.Release();
  EntLineN = 0;
  EntLine.Release();
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
  EntCircN = 0;
  EntCirc.Release();
  EntArcN = 0;
  EntArc.Release();
  EntTextN = 0;
  EntText.Release();
  EntPntN = 0;
  EntPnt.Release();
  EntMarkN = 0;
  EntMark.Release();
  EntDimN = 0;
  EntDim.Release();
  EntBlkN = 0;
  EntBlk.Release();
  EntSld2N = 0;
  EntSld2.Release();
  EntSld3N = 0;
  EntSld3.Release();
  EntSld4N = 0;
  EntSld4.Release();
  EntSldCN = 0;
  EntSldC.Release();
  EntSldEN = 0;
  EntSldE.Release();
  EntSldON = 0;
  EntSldO.Release();
  EntSldGN = 0;
  EntSldG.Release();

  // Group 7
  t_MemN = 0;
  t_Mem.Clear();
  t_PLineN = 0;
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
  EntLine.Release();
  EntCirc.Release();
  EntArc.Release();
  EntText.Release();
  EntPnt.Release();
  EntMark.Release();
  EntDim.Release();
  EntBlk.Release();
  EntSld2.Release();
  EntSld3.Release();
  EntSld4.Release();
  EntSldC.Release();
  EntSldE.Release();
  EntSldO.Release();
  EntSldG.Release();
  t_Mem.Clear();
  std::vector<TJwwPLine>().swap(t_PLine);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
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
