// Whether permission bits bind this process. Root with CAP_DAC_OVERRIDE or
// CAP_DAC_READ_SEARCH reads and writes through them; test.sh runs the tests
// without those capabilities, so that the cases that need them hold there.
#pragma once

#include <filesystem>
#include <fstream>

#include "support/Scratch.h"

namespace testsupport {

inline bool PermissionsBind() {
  static const bool bind = [] {
    ScratchDir dir("permissions");
    const std::filesystem::path p = dir / "locked";
    std::ofstream(p) << 'x';
    std::filesystem::permissions(p, std::filesystem::perms::none);
    return !std::ifstream(p).is_open() && !std::ofstream(p, std::ios::app).is_open();
  }();
  return bind;
}

inline constexpr const char* kPermissionsDoNotBind =
    "permission bits do not bind this process (root with CAP_DAC_OVERRIDE; "
    "test.sh drops it with setpriv)";

}  // namespace testsupport
