#include "transfer/StreamRewrite.h"

#include <array>
#include <optional>
#include <string>

#include "transfer/EntKinds.h"
#include "transfer/SxfColour.h"
#include "transfer/TallyRead.h"

namespace {

// What the queued lines depend on beyond the entities and the working
// attributes: S_EntAll's "bz", the width flag, and what the attribute
// commands put in place of values out of their range.
struct TWriterInputs {
  bool zusun, widF, mojiCode;
  int curCol, curLtp, curWid, curMjs, curMjsC;
  double curMjsW, curMjsH, curMjsD;
  std::u16string curFont;
  std::array<TJwwTextKind, 11> mojisyu;
  std::array<int, kDrawingColours> rgb;

  explicit TWriterInputs(const TJGdata& jg)
      : zusun(jg.Zusun),
        widF(jg.WidF),
        mojiCode(jg.MojiCode),
        curCol(jg.CurCol),
        curLtp(jg.CurLtp),
        curWid(jg.CurWid),
        curMjs(jg.CurMjs),
        curMjsC(jg.CurMjsC),
        curMjsW(jg.CurMjsW),
        curMjsH(jg.CurMjsH),
        curMjsD(jg.CurMjsD),
        curFont(jg.CurFont),
        mojisyu(jg.Mojisyu),
        rgb(jg.RGB) {}
  bool operator==(const TWriterInputs&) const = default;
};

}  // namespace

TTransferRead OpenTransferRewriting(TJGdata& jg, const std::u16string& fn, const TSxfTable& wid,
                                    const std::u16string& target, TSxfTally& tally, bool& streamed,
                                    TFileStamp* stamp) {
  std::optional<TWriterInputs> atStart;
  bool changed = false;
  bool stopped = false;
  int entry = 0;  // S_EntAll's index over the whole file
  const auto batch = [&](bool atEnd) {
    if (!atStart) {
      atStart.emplace(jg);
      jg.StreamSave(target);
      jg.SendMem(u"hd");
      if (jg.Zusun) jg.SendMem(u"bz");
    } else if (!stopped && (changed || !(TWriterInputs(jg) == *atStart))) {
      changed = true;
      return;
    }
    ApplyWidths(jg, wid);
    // S_EntAll's window call: everything as it was read.
    const TEntOverrides keep{-1, -1, -1, -1, -1, -1, -1, 0};
    for (int i = 0; i < jg.EntN && !stopped; ++i, ++entry) {
      if (entry % 100 == 0 && jg.StopTest && jg.StopTest()) {
        jg.StopJwwGaibu();
        stopped = true;
        break;
      }
      jg.t_AsRead.Select(i);
      EmitEntry(jg, jg.EntNo[static_cast<std::size_t>(i)], keep);
    }
    jg.t_AsRead.Select(-1);
    if (atEnd) {
      // S_EntAll's last lines: the host's layer group and layer.
      jg.S_LGrp(jg.CurLGrp);
      jg.S_Lay(jg.CurLay);
    }
  };
  // The numbers the file wrote as writing them again would are copied.
  jg.t_AsRead.Enable(true);
  const TTransferRead read = OpenTransferInBatches(jg, fn, tally, batch, stamp);
  jg.t_AsRead.Enable(false);
  streamed = read == TTransferRead::Read && !changed;
  if (read != TTransferRead::Read || streamed) return read;
  // Read again with every record kept; the lines queued so far go.
  jg.DataInit();
  return OpenTransferChecked(jg, fn, stamp);
}

bool FinishRewrite(TJGdata& jg, const std::u16string& target, TSaveFailure onFailure) {
  return jg.SaveTempFile(target, onFailure);
}
