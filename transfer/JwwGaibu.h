// TJGdata: one transfer file in memory, with its reader, its writer and the
// interface for adding entities.
//
// Source files by job:
//   JwwModel.cpp    construction, DataInit, record helpers
//   JwwReader.cpp   OpenTempFile, ParseLine and the table of line rules
//   JwwReaderRules.cpp  the line rules' handlers (header, attribute, entity lines)
//   JwwOutput.cpp   SendMem, S_Comment, StopJwwGaibu, SaveTempFile
//   JwwAttrCmd.cpp  S_Init and the attribute commands
//   JwwEntCmd.cpp   the entity commands and the polyline segment buffer
//   JwwEntAll.cpp   S_EntAll, S_EntAllp and the per-kind emitters
//   JwwAppend.cpp   the A_ setters and adders, GetColorDisp
//   EntKinds.h      the table of entity kinds that the above walk through
//   EntRules.h      which entities the entity commands and adders keep
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "transfer/AsReadNumbers.h"
#include "transfer/GrowArray.h"
#include "transfer/JwwTypes.h"
#include "transfer/LineQueue.h"
#include "transfer/RecordArena.h"
#include "transfer/SxfColour.h"

class TJGdataInspector;  // test access to the private state
struct TJwwKinds;        // the entity kind table names the emitters
class TJwwLineReader;    // the reader's rules, which fill the private state

// What SaveTempFile does with the file at fn when the save fails.
enum class TSaveFailure {
  DeleteTarget,  // the host must not read a stale file (the window's run)
  KeepTarget     // the user's file stays as it was (tools)
};

class TJGdata {
  // The entity arrays' storage; before them, so that it outlives them.
  TRecordArena records_;

 public:
  TJGdata();
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  void DataInit();
  void DataFree();

  // ---- Drawing settings, from the header lines ----
  bool MojiCode = false;
  double Jikukaku = 0.0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0.0;
  double ZumenYsize = 0.0;
  std::array<TJwwTextKind, 11> Mojisyu{};  // index 1..10
  std::array<int, kDrawingColours> RGB{};  // "hrgb" value k goes to RGB[k - 1]
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;

  // ---- Attributes in force in the host: the first line of each kind ----
  int CurLGrp = 0;
  int CurLay = 0;
  int CurCol = 0;
  int CurLtp = 0;
  int CurWid = 0;
  int CurMjs = 0;
  double CurMjsW = 0.0;
  double CurMjsH = 0.0;
  double CurMjsD = 0.0;
  int CurMjsC = 0;
  std::u16string CurFont;

  // ---- Indicated points and the width flag ----
  std::vector<TJwwIndPoint> IPoints;  // length 100, entry 0 unused
  int IPointN = 0;
  bool WidF = false;

  // ---- Layer groups and layers (index group * 16 + layer) ----
  std::vector<int> LGrpStat;
  std::vector<std::u16string> LGrpName;
  std::vector<int> LayStat;
  std::vector<std::u16string> LayName;

  // ---- Entities: the order list, then one count and array per kind
  // (the kinds are listed in EntKinds.h) ----
  int EntN = 0;
  TGrowArray<TJwwEntNo> EntNo{records_};
  int EntLineN = 0;
  TGrowArray<TJwwEntLine> EntLine{records_};
  TJwwEntLine EntSunLine;
  int EntCircN = 0;
  TGrowArray<TJwwEntCircle> EntCirc{records_};
  int EntArcN = 0;
  TGrowArray<TJwwEntArc> EntArc{records_};
  int EntTextN = 0;
  TGrowArray<TJwwEntText> EntText{records_};
  int EntPntN = 0;
  TGrowArray<TJwwEntPnt> EntPnt{records_};
  int EntMarkN = 0;
  TGrowArray<TJwwEntMark> EntMark{records_};
  int EntDimN = 0;
  TGrowArray<TJwwEntDim> EntDim{records_};
  int EntBlkN = 0;
  TGrowArray<TJwwEntBlk> EntBlk{records_};
  int EntSld2N = 0;
  TGrowArray<TJwwEntSld2> EntSld2{records_};
  int EntSld3N = 0;
  TGrowArray<TJwwEntSld3> EntSld3{records_};
  int EntSld4N = 0;
  TGrowArray<TJwwEntSld4> EntSld4{records_};
  int EntSldCN = 0;
  TGrowArray<TJwwEntSldC> EntSldC{records_};
  int EntSldEN = 0;
  TGrowArray<TJwwEntSldC> EntSldE{records_};
  int EntSldON = 0;
  TGrowArray<TJwwEntSldD> EntSldO{records_};
  int EntSldGN = 0;
  TGrowArray<TJwwEntSldD> EntSldG{records_};

  // ---- Writer state ----
  int t_MemN = 0;
  TLineQueue t_Mem;
  // While a rewrite writes each batch as it reads: the entities' numbers as
  // the file wrote them, which their lines copy.
  TAsReadNumbers t_AsRead;
  int t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // grows by one per segment
  int aCol = 0;
  int aSCol = 0;
  // Asked by the re-emission at each of its tests: true stops it. The
  // document's owner sets what it wants (the window the Escape key); left
  // empty, nothing stops it.
  std::function<bool()> StopTest;

  // Why the last OpenTempFile or SaveTempFile failed; empty after success.
  std::string IoError;
  // Why the last OpenTempFile failed in the system's words alone, without
  // the file's name, for a line of the window.
  std::string IoReason;
  // The last SaveTempFile's failure again, by its step and in the system's
  // words, for a window that speaks the user's language.
  platform::WriteStep IoWriteStep = platform::WriteStep::None;
  std::string IoSystemReason;

  // ---- Record operations ----
  void SetEntNo(int a_yn, int a_no);
  void SetEntAttr(TJwwEntAttr& at) const;
  static void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // ---- Reader ----
  // True when the file was read. Adds to what the document holds.
  bool OpenTempFile(const std::u16string& fn);

  // ---- Output buffer and save ----
  void SendMem(std::u16string_view s);
  void S_Comment(std::u16string_view s);
  void StopJwwGaibu();
  // From here on the queued lines go into a new file beside fn in large
  // blocks instead of piling up in memory; SaveTempFile(fn) puts it in
  // place. StopJwwGaibu and DataInit drop it.
  void StreamSave(const std::u16string& fn);
  // True when the file was written. The file is replaced atomically.
  bool SaveTempFile(const std::u16string& fn, TSaveFailure onFailure = TSaveFailure::DeleteTarget);

  // ---- Attribute commands ----
  void S_Init();
  void S_Area();
  void S_LGrp(int lgrp);
  void S_Lay(int lay);
  void S_Col(int col, int mode);
  void S_Ltp(int ltp, int mode);
  void S_Wid(int wid);
  void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  void S_Mbs(int mbs);
  void S_Font(std::u16string_view fnt);
  void S_PCol(int col, int mode);
  void S_SCol(int col);
  void S_SColRGB(int r, int g, int b);
  void S_Attr(int att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int at1, int at2, int at3, int at4, int at5);

  // ---- Entity commands ----
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int no, double x1, double y1, double x2, double y2, std::u16string_view m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, std::u16string_view m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // ---- Whole-document re-emission ----
  // Queues every entity in order-list order, each with the attribute lines
  // it needs, then the host's layer group and layer (CurLGrp, CurLay), which
  // are therefore in force when it returns. StopTest true at a test (before
  // every hundredth entry) empties the whole queue and ends the walk; the
  // final layer group and layer still follow. Block insertions are skipped.
  // The overrides, each replacing that attribute of every entity:
  //   a1  layer group; any value outside 0..15 keeps each entity's own
  //   a2  layer; any value outside 0..15 keeps each entity's own
  //   a3  colour (lc for lines, circles, arcs, dimension lines; pn for
  //       points and marks; solids see a8); -1 keeps each entity's own
  //   a4  line type of lines, circles, arcs and dimension lines; -1 keeps
  //   a5  width of lines, circles, arcs, points, marks, dimension lines and
  //       the sl and se solids; -1 keeps
  //   a6  text colour of texts and dimension texts, which are then written
  //       as text kind 0 with their own sizes; -1 keeps kind, sizes, colour
  //   a7  text code (cc) of texts and dimension texts; -1 keeps
  //   a8  solid colour, read only when a3 is 10: every solid gets it;
  //       with a3 -1 a solid of colour 10 keeps its own RGB value
  // Values other than the keep values go to the attribute commands as they
  // are, which apply their own ranges. The window's call is
  // S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0): everything as it was read.
  void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  // As S_EntAll, but every polyline (lines with CrvNo > 0) comes after the
  // other entities as one "pl" ... "#" group, in rising polyline number.
  void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);

  // ---- Entity append interface ----
  void A_LGrp(int lgrp);
  void A_Lay(int lay);
  void A_Col(int col, int mode);
  void A_Ltp(int ltp, int mode);
  void A_Wid(int wid);
  void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  void A_Mbs(int mbs);
  void A_Font(std::u16string_view fnt);
  void A_PCol(int col, int mode);
  void A_SCol(int col);
  void A_SColRGB(int r, int g, int b);
  void A_Attr(int att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(TJwwEntAttr at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int acod);
  void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, std::u16string_view am);
  void A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2,
              std::u16string_view am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, std::u16string_view m);
  void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, std::u16string_view m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

  static int GetColorDisp(int col);

 private:
  friend class TJGdataInspector;
  friend struct TJwwKinds;
  friend class TJwwLineReader;

  // ---- Working attributes: the next entity's while reading, the last
  // written while writing. The flags mark the first line of a kind while
  // reading and force the next line of their kind while writing ----
  bool w_FlgLGrp = false;
  bool w_FlgLay = false;
  bool w_FlgCol = false;
  bool w_FlgLtp = false;
  bool w_FlgWid = false;
  bool w_FlgMjs = false;
  bool w_FlgMbs = false;
  bool w_FlgFont = false;
  bool w_FlgPCol = false;
  bool w_FlgSCol = false;
  int w_IPNo = 0;
  int w_LGrp = 0;
  int w_Lay = 0;
  int w_Col = 0;
  int w_Ltp = 0;
  int w_Wid = 0;
  int w_Mjs = 0;
  double w_MjsW = 0.0;
  double w_MjsH = 0.0;
  double w_MjsD = 0.0;
  int w_MjsC = 0;
  int w_Mbs = 0;
  std::u16string w_Font;
  int w_Attr = 0;
  int w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int w_PtCol = 0;
  int w_SlCol = 0;

  // Appends one entity of kind `kind` to `arr`: the order entry with the old
  // count, the count, the growth rule, and the working attributes stamped into
  // the new record's att (when it has one). Returns the new record.
  template <class T>
  T& AppendEnt(int kind, TGrowArray<T>& arr, int& count);

  // Fills a text's no-independent part from the working attributes: cc, cn,
  // the size and the colour by the text kind rule, the font.
  void FillTextFromWork(TJwwEntText& t) const;

  // Reads one line, given as text, by the rules OpenTempFile reads the
  // file's lines with.
  void ParseLine(std::u16string_view line);

  int ConvColNo(int col) const;
  int ConvLtpNo(int ltp) const;

  // Per-kind emitters of the re-emission.
  void S_EntLine(int no, int lgrp, int lay, int col, int ltp, int wid);
  void S_EntLinep(int no, int look, int& crv, int lgrp, int lay, int col, int ltp, int wid);
  void S_EntCirc(int no, int lgrp, int lay, int col, int ltp, int wid);
  void S_EntArc(int no, int lgrp, int lay, int col, int ltp, int wid);
  void S_EntPnt(int no, int lgrp, int lay, int col, int wid);
  void S_EntMark(int no, int lgrp, int lay, int col, int wid);
  void S_EntText(int no, int lgrp, int lay, int tcol, int cc);
  void S_EntDim(int no, int lgrp, int lay, int col, int ltp, int wid, int tcol, int cc);
  void S_EntSld2(int no, int lgrp, int lay, int col, int scol, int wid);
  void S_EntSld3(int no, int lgrp, int lay, int col, int scol);
  void S_EntSld4(int no, int lgrp, int lay, int col, int scol);
  void S_EntSldC(int no, int lgrp, int lay, int col, int scol);
  void S_EntSldE(int no, int lgrp, int lay, int col, int scol, int wid);
  void S_EntSldO(int no, int lgrp, int lay, int col, int scol);
  void S_EntSldG(int no, int lgrp, int lay, int col, int scol);
  // Dispatches one order entry to its emitter; kinds without one write nothing.
  void S_EntOne(const TJwwEntNo& e, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
};

// The text kind rule shared by the reader and the append interface: kinds 1
// to 10 take their size and colour from Mojisyu, every other kind from the
// free text size.
void ApplyTextKind(TJwwEntText& t, int kind, const std::array<TJwwTextKind, 11>& mojisyu,
                   double freeW, double freeH, double freeD, int freeC);

template <class T>
T& TJGdata::AppendEnt(int kind, TGrowArray<T>& arr, int& count) {
  SetEntNo(kind, count);
  ++count;
  arr.GrowFor(count);
  T& rec = arr[static_cast<std::size_t>(count) - 1];
  SetEntAttr(rec.att);
  return rec;
}
