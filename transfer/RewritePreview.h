// What a rewrite with a width table would do, worked out before it runs, so
// that the window's status line and tq58-batch say the same thing about it:
// how many entities in how many colours get a new width, whether the file
// can take widths at all, what it loses, and whether there was a file.
#pragma once

#include "transfer/SxfTally.h"
#include "transfer/SxfWidth.h"

struct TRewriteSummary {
  bool transferFile = true;  // false: there was no transfer file to read
  bool widthLines = true;    // false: the file has no width lines, so none is written
  int entities = 0;          // entities whose width the rewrite changes
  int colours = 0;           // the SXF line colours they are in
  int blockInsertions = 0;   // read from the file, not written back
  TSxfTable changes{};       // per row: entities whose width the rewrite changes
};

class TRewritePreview {
 public:
  // Nothing read: no transfer file.
  TRewritePreview();
  // The document as read; fileRead is what the opening stage returned. The
  // widths the entities carry are counted once here, so that a summary for
  // another table costs 256 lookups and not a walk over the document.
  TRewritePreview(const TJGdata& jg, bool fileRead);
  // The same with the tally taken already (a document read for its tally
  // alone keeps no records to count).
  TRewritePreview(const TJGdata& jg, TSxfTally tally, bool fileRead);

  // The rewrite with these widths (-1 and below: no change, as ApplyWidths
  // takes them).
  TRewriteSummary For(const TSxfTable& wid) const;

  // The tally the summaries are worked out from: the window and tq58-batch
  // show it, so that a large drawing is walked once.
  const TSxfTally& Tally() const { return tally_; }

 private:
  bool fileRead_ = false;
  bool widthLines_ = false;
  int blocks_ = 0;
  TSxfTally tally_;
};
