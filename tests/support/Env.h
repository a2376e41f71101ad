// An environment variable set for the life of a test and put back after.
#pragma once

#include <optional>
#include <string>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace testsupport {

class ScopedEnv {
 public:
  // value nullopt: the variable is removed for the while.
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    old_ = Get(name_);
    Set(name_, value);
  }
  ~ScopedEnv() { Set(name_, old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The names and values the tests use are ASCII or UTF-8 paths; Windows
  // takes them through the wide calls, which the code under test reads.
#if defined(_WIN32)
  static std::wstring Wide(const std::string& s) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
  }
  static std::optional<std::string> Get(const std::string& name) {
    wchar_t buf[32768];
    const DWORD n = GetEnvironmentVariableW(Wide(name).c_str(), buf, 32768);
    if (n == 0 || n >= 32768) return std::nullopt;
    const std::wstring w(buf, n);
    const int m = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), m, nullptr,
                        nullptr);
    return s;
  }
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    SetEnvironmentVariableW(Wide(name).c_str(), value ? Wide(*value).c_str() : nullptr);
  }
#else
  static std::optional<std::string> Get(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    return v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void Set(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
#endif

  std::string name_;
  std::optional<std::string> old_;
};

// Points the user's settings folder (as platform::UserSettingsFolder finds
// it) into `folder`, so that no test reads or writes the real one.
class ScopedUserSettings {
 public:
  explicit ScopedUserSettings(const std::string& folder)
#if defined(_WIN32)
      : env_("APPDATA", folder){}
#else
      : env_("XDG_CONFIG_HOME", folder) {
  }
#endif

        private : ScopedEnv env_;
};

}  // namespace testsupport
