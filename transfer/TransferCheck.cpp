/*
 * Tells a document that a file's contents have changed from one still as new. The entity counts
 * are asked first, since one entity with a command word settles it; failing that, the header is
 * compared with a newly built document, then the lines are searched for a curve number above 0.
 */
#include "transfer/TransferCheck.h"

#include <cstddef>

namespace {

bool SameTextKinds(const TJGdata& a, const TJGdata& b) {
  for (std::size_t k = 0; k < a.Mojisyu.size(); ++k) {
    const TJwwTextKind& x = a.Mojisyu[k];
    const TJwwTextKind& y = b.Mojisyu[k];
    if (x.mw != y.mw || x.mh != y.mh || x.md != y.md || x.mc != y.mc) return false;
  }
  return true;
}

// The drawing settings and the host's attributes as a fresh document has them.
bool HeaderAsStarted(const TJGdata& jg, const TJGdata& fresh) {
  // A header line that sets a starting value again leaves no trace here.
  return jg.Jikukaku == fresh.Jikukaku && jg.ZumenFile == fresh.ZumenFile &&
         jg.LGrpScale == fresh.LGrpScale && jg.ZumenXsize == fresh.ZumenXsize &&
         jg.ZumenYsize == fresh.ZumenYsize && SameTextKinds(jg, fresh) && jg.RGB == fresh.RGB &&
         jg.Zusun == fresh.Zusun && jg.AreaX1 == fresh.AreaX1 && jg.AreaY1 == fresh.AreaY1 &&
         jg.AreaX2 == fresh.AreaX2 && jg.AreaY2 == fresh.AreaY2 && jg.CurLGrp == fresh.CurLGrp &&
         jg.CurLay == fresh.CurLay && jg.CurCol == fresh.CurCol && jg.CurLtp == fresh.CurLtp &&
         jg.CurWid == fresh.CurWid && jg.CurMjs == fresh.CurMjs && jg.CurMjsW == fresh.CurMjsW &&
         jg.CurMjsH == fresh.CurMjsH && jg.CurMjsD == fresh.CurMjsD &&
         jg.CurMjsC == fresh.CurMjsC && jg.CurFont == fresh.CurFont &&
         jg.IPointN == fresh.IPointN && jg.WidF == fresh.WidF && jg.LGrpStat == fresh.LGrpStat &&
         jg.LGrpName == fresh.LGrpName && jg.LayStat == fresh.LayStat &&
         jg.LayName == fresh.LayName;
}

}  // namespace

bool HasPolyline(const TJGdata& jg) {
  // EntLineN can exceed the records held: OpenTransferInBatches empties the arrays, then restores
  // the counts. The Length() bound stops the loop there, and the answer is false, so that caller
  // gathers its own polyline flag batch by batch.
  for (std::size_t i = 0; i < static_cast<std::size_t>(jg.EntLineN) && i < jg.EntLine.Length();
       ++i) {
    if (jg.EntLine[i].CrvNo > 0) return true;
  }
  return false;
}

bool HoldsTransferLines(const TJGdata& jg) {
  const int worded = jg.EntCircN + jg.EntArcN + jg.EntTextN + jg.EntPntN + jg.EntMarkN +
                     jg.EntDimN + jg.EntBlkN + jg.EntSld2N + jg.EntSld3N + jg.EntSld4N +
                     jg.EntSldCN + jg.EntSldEN + jg.EntSldON + jg.EntSldGN;
  if (worded > 0) return true;
  const TJGdata fresh;
  return !HeaderAsStarted(jg, fresh) || HasPolyline(jg);
}
