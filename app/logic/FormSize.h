// The window's size between runs. It is kept apart from the settings file
// (whose 258 lines stay as they are), in a small file beside it: tq58.size
// beside tq58.dat, or beside the user's copy while that stands in for it.
// Two lines, the client area's width and height in pixels at 96 DPI, UTF-8
// with its byte-order mark. Only a window larger than designed has one; a
// missing, unreadable or odd file means the designed size.
#pragma once

#include <string>

#include "app/logic/FormView.h"
#include "transfer/DatPlaces.h"

// The size file for the settings file at datPath.
std::u16string SizeFileFor(const std::u16string& datPath);

// The saved client size, never below the designed one: the file beside the
// settings file, then the user's copy (newer when it is there).
TWindowSize ReadFormSize(const TDatPlaces& places);

// Kept where SaveSettings put the settings (`where`); a size file of the
// other place goes, as it would hide this one at the next start. A designed
// size leaves no file.
void SaveFormSize(const TDatPlaces& places, TDatSaved where, TWindowSize client);

// The window at the saved position and client size, fitted to the screens
// (app/logic/ScreenFit.h): larger than the work area it comes back on, it
// shrinks to it; it moves only where FitOnScreen would move it.
void PlaceSavedWindow(TFormView& view, TWindowPos pos, TWindowSize client);
