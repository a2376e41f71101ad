/*
 * Builds the arguments from the process's UTF-16 command line, since argv in the ANSI code page
 * cannot hold every character.
 */
#include "platform/CommandLine.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>  // needs windows.h first
// clang-format on

#include <string_view>

#include "platform/Utf8.h"

namespace platform {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int n = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &n);
  // If splitting fails, argv's bytes are passed on unconverted.
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> args(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::u16string_view w(reinterpret_cast<const char16_t*>(wide[i]));
    Utf8Encode(w, args[static_cast<std::size_t>(i)]);
  }
  // The array and its strings are one block, so one call frees both.
  LocalFree(wide);
  return args;
}

}  // namespace platform
