#include "platform/UserFolder.h"

#include <filesystem>

#include "platform/Environment.h"
#include "platform/FileSystem.h"

namespace platform {

std::u16string UserSettingsFolder(std::u16string_view program) {
  // The roaming application data folder, as the user's environment names it.
  const std::u16string base = EnvironmentText("APPDATA");
  if (base.empty()) return {};
  return FromFsPath(ToFsPath(base) / ToFsPath(program));
}

}  // namespace platform
