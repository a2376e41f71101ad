/*
 * Prepares file bytes so that a parser can cut them at ASCII characters, and turns the cut parts
 * back into UTF-16. ReadableBytes comes first; its result is split, and the parts go to
 * DecodeReadable with the same encoding value. That value still matters after re-coding: parts of
 * a UTF-16 file are in the form EncodeUnits writes, where surrogates stand alone as three bytes,
 * which Utf8Decode would turn into U+FFFD.
 */
#include "platform/TextBytes.h"

#include "platform/AnsiCodePage.h"
#include "platform/AsciiRun.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

bool IsUtf16(TextEncoding enc) {
  return enc == TextEncoding::Utf16LE || enc == TextEncoding::Utf16BE;
}

// The inverse of EncodeUnits; the bytes are its own, so a cut-off unit can
// only come from a part cut in the wrong place, and shows as U+FFFD.
void DecodeUnits(std::string_view bytes, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    const std::size_t run = AsciiRun(p, static_cast<std::size_t>(end - p));
    out.append(p, p + run);
    p += run;
    if (p == end) break;
    const unsigned lead = *p;
    // A lead of 0xE0 or above starts three bytes; there is no four-byte form, since a surrogate
    // pair was written as two units. E3 81 82 gives 0x3000 | 0x40 | 0x02 = 0x3042.
    const std::size_t len = lead >= 0xE0 ? 3 : 2;
    if (static_cast<std::size_t>(end - p) < len) {
      out.push_back(char16_t{0xFFFD});
      break;
    }
    unsigned unit = len == 2 ? ((lead & 0x1Fu) << 6) | (p[1] & 0x3Fu)
                             : ((lead & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    out.push_back(static_cast<char16_t>(unit));
    p += len;
  }
}

}  // namespace

void EncodeUnits(std::u16string_view text, std::string& out) {
  for (const char16_t c : text) {
    const unsigned u = c;
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
  }
}

std::string_view ReadableBytes(std::string& bytes, TextEncoding enc) {
  switch (enc) {
    case TextEncoding::Utf8:
      // Requires the encoding that EncodingOf found for these bytes: substr throws when fewer than
      // three are there.
      return std::string_view(bytes).substr(3);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
      // Rare in transfer files: decoded whole, then re-coded.
      std::u16string text;
      DecodeText(bytes, text);
      std::string units;
      units.reserve(text.size() + text.size() / 2);
      EncodeUnits(text, units);
      // The result is a view, so the new bytes must live in the caller's string; a view of the
      // local one would dangle.
      bytes.swap(units);
      return bytes;
    }
    case TextEncoding::Ansi:
      break;
  }
  return bytes;
}

void DecodeReadable(std::string_view part, TextEncoding enc, std::u16string& out) {
  if (enc == TextEncoding::Utf8) {
    Utf8Decode(part, out);
  } else if (IsUtf16(enc)) {
    DecodeUnits(part, out);
  } else {
    AnsiDecode(part, out);
  }
}

}  // namespace platform
