// A copy of a document's entities: the records of a batch read from a file,
// handed to a thread of its own while the reader drops its own and goes on.
#pragma once

#include "transfer/JwwGaibu.h"

// to holds from's entities (order list, records and counts) and colour
// table in place of its own; the rest of to stays as it was. to's arrays
// keep their chunks for the next copy.
void CopyEntities(const TJGdata& from, TJGdata& to);

// to holds no entity any more, its arrays keeping their chunks.
void DropEntities(TJGdata& to);
