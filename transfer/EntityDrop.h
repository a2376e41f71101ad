// Dropping a document's entities once a batch of them has been used, so that
// a run reading a large file holds a batch's records at a time.
#pragma once

#include "transfer/JwwGaibu.h"

// jg holds no entity any more (order list, records and counts), its arrays
// keeping their chunks for the next batch; the rest of jg stays as it was.
void DropEntities(TJGdata& jg);
