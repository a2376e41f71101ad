// Whether a file that was read is a transfer file at all, judged by what the
// reader took from it, so that a tool does not replace a README or a binary
// file with a rewrite of nothing.
#pragma once

#include "transfer/JwwGaibu.h"

// True when the reader took something from the file that only a transfer
// file holds: a header or attribute line that set a value, a layer name, an
// entity of any kind with a command word, or a polyline. Lines of four
// words are not enough on their own, since the reader takes any four words
// as a line; every file a host writes sets its attributes before the first
// entity.
bool HoldsTransferLines(const TJGdata& jg);

// True when a line of the document belongs to a polyline.
bool HasPolyline(const TJGdata& jg);
