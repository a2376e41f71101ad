// Small files that keep a choice of the window's between runs apart from the
// settings file, whose 258 lines stay as older tq58 reads them: each beside
// tq58.dat under its own extension, or beside the user's copy while that
// stands in for it.
#pragma once

#include <string>
#include <string_view>

#include "transfer/DatPlaces.h"

// The side file with extension ext (".size") for the settings file at
// datPath; empty when datPath is.
std::u16string SideFileFor(const std::u16string& datPath, std::u16string_view ext);

// The side files to read, older first: the one beside the settings file,
// then the user's copy's, which is newer when it is there.
struct TSideFiles {
  std::u16string Beside;
  std::u16string User;
};
TSideFiles SideFilesToRead(const TDatPlaces& places, std::u16string_view ext);

// Where the side file goes after SaveSettings put the settings at `where`
// (empty: nowhere); a side file of the other place goes, as it would hide
// this one at the next start.
std::u16string SideFileToSave(const TDatPlaces& places, TDatSaved where, std::u16string_view ext);

// Removes path's file when there is one.
void RemoveSideFile(const std::u16string& path);
