// File tests, forwarded to the platform layer.
#include "common/Files.h"

#include "platform/FileSystem.h"

bool FileExistsZ(std::u16string_view name) { return !name.empty() && platform::IsFile(name); }

bool DeleteFileZ(std::u16string_view name) { return !name.empty() && platform::RemoveFile(name); }
