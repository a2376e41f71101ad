// The message of a save that failed, in the window's language: our own
// reasons in Japanese, the system's in its own words (the user's language).
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "transfer/DatPlaces.h"

std::u16string SaveFailureText(std::u16string_view file, platform::WriteStep step,
                               std::u16string_view systemReason);

// The settings file beside the executable could not be written and they were
// kept in the user's copy instead, where the next start reads them.
std::u16string SettingsMovedText(const TDatPlaces& places, const TDatSaveResult& saved);

// Neither place could be written: the widths are not kept for the next start.
std::u16string SettingsLostText(const TDatPlaces& places, const TDatSaveResult& saved);
