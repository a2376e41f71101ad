// The user's own folder for a program's settings, where they go when the
// folder beside the executable cannot be written (Program Files, a share
// mounted read-only).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder `program` inside the user's settings folder: %APPDATA% on
// Windows, $XDG_CONFIG_HOME or else ~/.config elsewhere. Empty when the
// system names none. The folder may not exist yet.
std::u16string UserSettingsFolder(std::u16string_view program);

}  // namespace platform
