// File tests by name. Names are UTF-16; neither function throws.
#pragma once

#include <string_view>

// False for an empty name; follows symbolic links; directories do not count.
bool FileExistsZ(std::u16string_view name);
// False for an empty name and on any failure.
bool DeleteFileZ(std::u16string_view name);
