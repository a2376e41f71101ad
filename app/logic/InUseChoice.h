// Whether the table shows only the colours in use, between runs: a side file
// (app/logic/SideFile.h) tq58.inuse, one line "1", there only while the
// choice is on. UTF-8 with its byte-order mark, as the size file.
#pragma once

#include "transfer/DatPlaces.h"

bool ReadInUseOnly(const TDatPlaces& places);
void SaveInUseOnly(const TDatPlaces& places, TDatSaved where, bool on);
