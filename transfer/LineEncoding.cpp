/*
 * Converts between UTF-16 and a saved line's bytes and reports whether anything is lost: UTF-8 is
 * judged by looking for unpaired surrogates, the code page by decoding the new bytes and
 * comparing.
 */
#include "transfer/LineEncoding.h"

#include "platform/AnsiCodePage.h"
#include "platform/AsciiRun.h"
#include "platform/Utf8.h"

namespace saveenc {
namespace {

bool HasLoneSurrogate(std::u16string_view s) {
  for (std::size_t k = 0; k < s.size(); ++k) {
    const char16_t c = s[k];
    if (c < 0xD800 || c > 0xDFFF) continue;
    // A high half followed by a low one is skipped as a pair: D83D DE00 passes, D83D 0041 does
    // not.
    if (c <= 0xDBFF && k + 1 < s.size() && s[k + 1] >= 0xDC00 && s[k + 1] <= 0xDFFF) {
      ++k;
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace

bool Encode(TSaveEncoding e, std::u16string_view text, std::string& out) {
  if (e == TSaveEncoding::Utf8) {
    platform::Utf8Encode(text, out);
    return !HasLoneSurrogate(text);
  }
  // out may already hold earlier bytes, so only those from here on are decoded back.
  const std::size_t at = out.size();
  platform::AnsiEncode(text, out);
  // Plain ASCII is its own encoding; anything else must decode back.
  if (platform::AsciiRun16(text.data(), text.size()) == text.size()) return true;
  std::u16string back;
  platform::AnsiDecode(std::string_view(out).substr(at), back);
  return back == text;
}

void Decode(TSaveEncoding e, std::string_view bytes, std::u16string& out) {
  if (e == TSaveEncoding::Utf8) {
    platform::Utf8Decode(bytes, out);
  } else {
    platform::AnsiDecode(bytes, out);
  }
}

}  // namespace saveenc
