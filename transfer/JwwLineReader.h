// The rules that turn the lines of a transfer file into settings, attributes
// and entities of a TJGdata, as one table from command word to handler in the
// order of recognition (JwwReader.cpp); the handlers are in
// JwwReaderRules.cpp. Holds no state from line to line but reused buffers:
// what carries over lives in the document.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "transfer/JwwGaibu.h"
#include "transfer/LineScan.h"
#include "transfer/LineTokens.h"
#include "transfer/ReadTransfer.h"

class TJwwLineReader {
 public:
  TJwwLineReader(TJGdata& jg, platform::TextEncoding enc,
                 TEntityDetail detail = TEntityDetail::Full)
      : jg_(jg), t_(enc), countOnly_(detail == TEntityDetail::Count) {
    t_.NoteWrittenForms(jg.t_AsRead.Enabled());
  }

  // Reads one line (without its line break) into the document.
  void Parse(std::string_view line);
  // Reads every line of a block of whole lines, as Parse would one by one.
  void ParseBlock(std::string_view block);

  // The reader and the writer share the document's working attributes. A
  // run that writes between blocks of the file puts the reader's aside and
  // the writer's in force (S_Init's the first time), and takes them back
  // before reading on.
  void SetAside();
  void TakeBack();

 private:
  enum class TMatch : std::uint8_t { Exact, Prefix, Contains, Any };
  using THandler = void (*)(TJwwLineReader&);
  // A rule takes a line when its word matches token 0 and the token count is
  // within [minN, maxN]; otherwise the later rules are tried.
  struct TRule {
    std::string_view word;
    TMatch match;
    int minN;
    int maxN;
    THandler take;
  };
  static const TRule kRules[];

  // Tries the rules on the line just split; `noEquals` when its word has no
  // equals sign, so that no rule whose word has one can take it.
  void Take(bool noEquals);
  bool WordWithoutEquals(const line_scan::TMarks& m) const;

  double F(int k) const { return t_.Float(k); }
  int I(int k) const { return t_.Int(k); }
  std::string_view W() const { return t_.Word(); }
  int N() const { return t_.Count(); }

  // Bits and the indicated-point number belong to one entity; any entity but
  // a plain line also ends an open polyline and an open dimension.
  void CloseEntity(bool plainLine);
  void FillText(TJwwEntText& x, int code);
  // For a rewrite that copies numbers as read: tokens from `from` on, when
  // they are the written form of values, kept for the entity just added.
  void KeepAsRead(int from, std::initializer_list<double> values);
  void AddSolid(int count, const std::array<int, 4>& idx);
  template <class T>
  void AddRoundSolid(int kind, TGrowArray<T>& arr, int& count);

  // Header lines.
  static void FileName(TJwwLineReader& r);
  static void Hk(TJwwLineReader& r);
  static void Hs(TJwwLineReader& r);
  static void Hzs(TJwwLineReader& r);
  static void TextKinds(TJwwLineReader& r);
  static void Bz(TJwwLineReader& r);
  static void Hn(TJwwLineReader& r);
  static void Hrgb(TJwwLineReader& r);
  // Layer group, layer and attribute lines.
  static void Name(TJwwLineReader& r);
  static void Group(TJwwLineReader& r);
  static void Layer(TJwwLineReader& r);
  static void Colour(TJwwLineReader& r);
  static void LineType(TJwwLineReader& r);
  static void Width(TJwwLineReader& r);
  static void Font(TJwwLineReader& r);
  static void TextKind(TJwwLineReader& r);
  static void TextCode(TJwwLineReader& r);
  static void Bit(TJwwLineReader& r);
  static void PointColour(TJwwLineReader& r);
  // Grouping lines and indicated points.
  static void Polyline(TJwwLineReader& r);
  static void Dimension(TJwwLineReader& r);
  static void GroupEnd(TJwwLineReader& r);
  static void IndicatedPoint(TJwwLineReader& r);
  static void NextPointNo(TJwwLineReader& r);
  // Entity lines.
  static void Circle(TJwwLineReader& r);
  static void Arc(TJwwLineReader& r);
  static void Text(TJwwLineReader& r);
  static void Point(TJwwLineReader& r);
  static void Mark(TJwwLineReader& r);
  static void Block(TJwwLineReader& r);
  static void Solid2(TJwwLineReader& r);
  static void Solid3(TJwwLineReader& r);
  static void Solid4(TJwwLineReader& r);
  static void SolidC(TJwwLineReader& r);
  static void SolidE(TJwwLineReader& r);
  static void SolidO(TJwwLineReader& r);
  static void SolidG(TJwwLineReader& r);
  static void Line(TJwwLineReader& r);

  // The working attributes that the writer uses too.
  struct TShared {
    bool flgLGrp, flgLay, flgCol, flgLtp, flgWid, flgMjs, flgMbs, flgFont, flgPCol, flgSCol;
    int lgrp, lay, col, ltp, wid, mjs;
    double mjsW, mjsH, mjsD;
    int mjsC, mbs;
    std::u16string font;
    int ptCol, slCol;
  };
  void SwapShared();

  TJGdata& jg_;
  TLineTokens t_;
  // Entities keep only what a count reads.
  const bool countOnly_;
  TShared aside_{};
  bool writerStarted_ = false;
};
