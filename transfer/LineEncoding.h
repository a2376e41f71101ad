// The bytes of a saved line's text: UTF-8, or the ANSI code page. Neither can
// hold every text (a lone surrogate, a character the code page lacks), so
// encoding says whether the bytes read back as the text.
#pragma once

#include <string>
#include <string_view>

enum class TSaveEncoding { Utf8, Ansi };

namespace saveenc {

// Appends the bytes of text to out; false when they do not decode back to text.
bool Encode(TSaveEncoding e, std::u16string_view text, std::string& out);

// Appends the text of bytes to out.
void Decode(TSaveEncoding e, std::string_view bytes, std::u16string& out);

}  // namespace saveenc
