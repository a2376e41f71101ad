// The system's ANSI code page: the Windows one on Windows, CP932 elsewhere.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the decoded text; invalid byte sequences become U+FFFD.
void AnsiDecode(std::string_view bytes, std::u16string& out);

// Appends the encoded bytes; characters the code page lacks become its
// default character ("?").
void AnsiEncode(std::u16string_view text, std::string& out);

}  // namespace platform
