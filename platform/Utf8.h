// UTF-8 <-> UTF-16 conversions shared by the text files and the POSIX paths.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends the UTF-16 form of bytes. Each maximal ill-formed part (a stray
// continuation byte, an overlong form, an encoded surrogate, a value above
// U+10FFFF, a cut-off sequence) becomes one U+FFFD.
void Utf8Decode(std::string_view bytes, std::u16string& out);

// Appends the UTF-8 form of text; an unpaired surrogate becomes U+FFFD.
void Utf8Encode(std::u16string_view text, std::string& out);

}  // namespace platform
