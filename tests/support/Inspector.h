// Test access to TJGdata's private working attributes and helpers.
#pragma once

#include "transfer/JwwGaibu.h"

// Lets a test read and set the working values TJGdata keeps while it parses, and call its line
// parser and number conversions directly. The accessors return references into the wrapped object,
// so a value assigned through one is in place for the next ParseLine, and a read afterwards shows
// what that line left. Nothing is copied or reset here, so state carries over from one call to the
// next on the same object.
class TJGdataInspector {
 public:
  explicit TJGdataInspector(TJGdata& jg) : jg_(jg) {}

  bool& FlgLGrp() { return jg_.w_FlgLGrp; }
  bool& FlgLay() { return jg_.w_FlgLay; }
  bool& FlgCol() { return jg_.w_FlgCol; }
  bool& FlgLtp() { return jg_.w_FlgLtp; }
  bool& FlgWid() { return jg_.w_FlgWid; }
  bool& FlgMjs() { return jg_.w_FlgMjs; }
  bool& FlgMbs() { return jg_.w_FlgMbs; }
  bool& FlgFont() { return jg_.w_FlgFont; }
  bool& FlgPCol() { return jg_.w_FlgPCol; }
  bool& FlgSCol() { return jg_.w_FlgSCol; }
  int& IPNo() { return jg_.w_IPNo; }
  int& LGrp() { return jg_.w_LGrp; }
  int& Lay() { return jg_.w_Lay; }
  int& Col() { return jg_.w_Col; }
  int& Ltp() { return jg_.w_Ltp; }
  int& Wid() { return jg_.w_Wid; }
  int& Mjs() { return jg_.w_Mjs; }
  double& MjsW() { return jg_.w_MjsW; }
  double& MjsH() { return jg_.w_MjsH; }
  double& MjsD() { return jg_.w_MjsD; }
  int& MjsC() { return jg_.w_MjsC; }
  int& Mbs() { return jg_.w_Mbs; }
  std::u16string& Font() { return jg_.w_Font; }
  int& Attr() { return jg_.w_Attr; }
  int& CrvNo() { return jg_.w_CrvNo; }
  bool& CrvFl() { return jg_.w_CrvFl; }
  bool& DimFl() { return jg_.w_DimFl; }
  int& PtCol() { return jg_.w_PtCol; }
  int& SlCol() { return jg_.w_SlCol; }

  void ParseLine(std::u16string_view line) { jg_.ParseLine(line); }
  int ConvColNo(int col) const { return jg_.ConvColNo(col); }
  int ConvLtpNo(int ltp) const { return jg_.ConvLtpNo(ltp); }

 private:
  // A reference, not a copy: the TJGdata must outlive this inspector and any reference taken from
  // it.
  TJGdata& jg_;
};
