// The message of a save that failed, in the window's language: our own
// reasons in Japanese, the system's in its own words (the user's language).
#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

std::u16string SaveFailureText(std::u16string_view file, platform::WriteStep step,
                               std::u16string_view systemReason);
