// File and keyboard tests, forwarded to the platform layer.
#include "common/MyFunc.h"
#include "platform/FileSystem.h"
#include "platform/Keyboard.h"

bool FileExistsZ(std::u16string_view name) { return !name.empty() && platform::IsFile(name); }

bool DeleteFileZ(std::u16string_view name) { return !name.empty() && platform::RemoveFile(name); }

bool EscapePressed() { return platform::EscapeKeyDown(); }
