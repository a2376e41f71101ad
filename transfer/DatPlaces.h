// Where the settings are kept: the file beside the executable, and the
// user's own copy that stands in for it while that one cannot be written,
// so that widths typed are never lost without a word.
#pragma once

#include <string>

#include "platform/FileSystem.h"
#include "transfer/DatFile.h"

struct TDatPlaces {
  std::u16string Beside;  // DatFileFor(the executable)
  std::u16string User;    // the same name in the user's settings folder; empty: none
};

// Both places for the executable at exePath.
TDatPlaces DatPlacesFor(const std::u16string& exePath);

// The file beside the executable, then the user's copy: the copy exists only
// while the file beside could not be written, so it is the newer of the two.
// The defaults stand where neither can be read.
void ReadSettings(const TDatPlaces& places, TDatSettings& s);

// Where SaveSettings put the settings.
enum class TDatSaved {
  Beside,     // as always; a user's copy left from earlier is removed
  UserFirst,  // the file beside could not be written: the user's copy is new
  User,       // the same, the user's copy was there already
  Lost        // neither could be written
};

struct TDatSaveResult {
  TDatSaved Where = TDatSaved::Lost;
  platform::WriteResult Beside;  // the write beside the executable
  platform::WriteResult User;    // the user's copy's, when it was tried
};

TDatSaveResult SaveSettings(const TDatPlaces& places, const TDatSettings& s);
