// Process-wide settings that the file layer relies on.
#pragma once

namespace platform {

// Makes a write past a file-size limit fail with an error instead of ending
// the process, so that an interrupted replace still cleans up and reports.
// Call once at the start of an executable.
void GuardFileWrites();

}  // namespace platform
