#include <algorithm>

#include "transfer/SxfWidth.h"

namespace {

// Only entries that exist are touched, even if a caller set a count by hand.
template <class Arr, class AttrOf>
void ApplyToArray(Arr& arr, int count, const TSxfTable& wid, AttrOf attrOf) {
  const std::size_t last = std::min(static_cast<std::size_t>(std::max(count, 0)), arr.Length());
  for (std::size_t i = 0; i < last; ++i) {
    TJwwEntAttr& att = attrOf(arr[i]);
    const int n = att.Col - 100;
    if (n >= 1 && n <= kSxfRows && wid[static_cast<std::size_t>(n)] >= 0) {
      att.Wid = wid[static_cast<std::size_t>(n)];
    }
  }
}

}  // namespace

void ApplyWidths(TJGdata& jg, const TSxfTable& wid) {
  const auto own = [](auto& r) -> TJwwEntAttr& { return r.att; };
  ApplyToArray(jg.EntLine, jg.EntLineN, wid, own);
  ApplyToArray(jg.EntCirc, jg.EntCircN, wid, own);
  ApplyToArray(jg.EntArc, jg.EntArcN, wid, own);
  ApplyToArray(jg.EntPnt, jg.EntPntN, wid, own);
  ApplyToArray(jg.EntMark, jg.EntMarkN, wid, own);
  // A dimension is drawn by its line part; its own and its text's attributes
  // are not line widths.
  ApplyToArray(jg.EntDim, jg.EntDimN, wid, [](TJwwEntDim& d) -> TJwwEntAttr& { return d.lin.att; });
}

bool OpenTransfer(TJGdata& jg, const std::u16string& fn) {
  const bool read = jg.OpenTempFile(fn);
  jg.S_Init();
  return read;
}

bool CloseTransfer(TJGdata& jg, const TSxfTable& wid, const std::u16string& fn,
                   TSaveFailure onFailure) {
  ApplyWidths(jg, wid);
  jg.StreamSave(fn);
  jg.SendMem(u"hd");
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  return jg.SaveTempFile(fn, onFailure);
}
