#include "platform/UserFolder.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/FileSystem.h"

namespace platform {

std::u16string UserSettingsFolder(std::u16string_view program) {
  // The roaming application data folder, as the user's environment names it.
  std::wstring base(MAX_PATH, L'\0');
  DWORD n = GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
  if (n >= base.size()) {
    base.resize(n);
    n = GetEnvironmentVariableW(L"APPDATA", base.data(), static_cast<DWORD>(base.size()));
  }
  if (n == 0 || n >= base.size()) return {};
  base.resize(n);
  return FromFsPath(std::filesystem::path(base) / ToFsPath(program));
}

}  // namespace platform
