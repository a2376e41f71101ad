#include "platform/UserFolder.h"

#include <cstdlib>
#include <filesystem>

#include "platform/FileSystem.h"

namespace platform {

std::u16string UserSettingsFolder(std::u16string_view program) {
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base
  // directory rules ask.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return FromFsPath(base / ToFsPath(program));
}

}  // namespace platform
