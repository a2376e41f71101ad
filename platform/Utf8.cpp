/*
 * Converts in both directions by one scheme: grow the output to its worst case, write through a
 * raw pointer, then trim to what was written. ASCII runs are copied directly, and only the
 * characters between them take the multi-byte path. Ill-formed input never stops a conversion.
 * Text already in the output stays in front, but the input must not view that same string, because
 * the resize may move its buffer.
 */
#include "platform/Utf8.h"

#include <cstdint>
#include <cstring>

#include "platform/AsciiRun.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

void Utf8Decode(std::string_view bytes, std::u16string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  const std::size_t base = out.size();
  // Never more code units than bytes; trimmed at the end.
  out.resize(base + bytes.size());
  char16_t* o = out.data() + base;

  while (p < end) {
    // The run has to reach up to the next byte of 0x80 or above: an ASCII byte that got to the
    // lead test below would come out as U+FFFD.
    const std::size_t run = AsciiRun(p, static_cast<std::size_t>(end - p));
    for (std::size_t k = 0; k < run; ++k) o[k] = p[k];
    o += run;
    p += run;
    if (p == end) break;

    const unsigned lead = *p++;
    std::size_t need;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    std::uint32_t cp;
    // C0 and C1 could only start overlong forms, so they fall through to the replacement, as do
    // stray continuation bytes and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;  // overlong
      if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;  // overlong
      if (lead == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      *o++ = kReplacement;
      continue;
    }
    bool ok = true;
    for (std::size_t k = 0; k < need; ++k) {
      // The offending byte is not consumed, so it is read again as a possible start: E3 81 41
      // gives one U+FFFD and then "A".
      if (p == end || *p < lo || *p > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (*p++ & 0x3Fu);
      // Only the second byte has a narrowed range.
      lo = 0x80;
      hi = 0xBF;
    }
    if (!ok) {
      *o++ = kReplacement;
    } else if (cp < 0x10000) {
      *o++ = static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600: the upper bits 0x3D give D83D, the lower ten, 0x200, give DE00.
      cp -= 0x10000;
      *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

void Utf8Encode(std::u16string_view text, std::string& out) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  const std::size_t base = out.size();
  // At most 3 bytes per code unit (a pair gives 4 bytes for 2 units).
  out.resize(base + text.size() * 3);
  char* o = out.data() + base;
  auto put = [&o](unsigned v) { *o++ = static_cast<char>(v); };

  while (p < end) {
    const std::size_t run = AsciiRun16(p, static_cast<std::size_t>(end - p));
    for (std::size_t k = 0; k < run; ++k) o[k] = static_cast<char>(p[k]);
    o += run;
    p += run;
    if (p == end) break;

    std::uint32_t c = *p++;
    if (c >= 0xD800 && c <= 0xDFFF) {
      // The next unit is taken only if it completes the pair; otherwise it is left for the next
      // round.
      if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00u);
      } else {
        c = kReplacement;
      }
    }
    if (c < 0x800) {
      put(0xC0 | (c >> 6));
      put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      put(0xE0 | (c >> 12));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    } else {
      put(0xF0 | (c >> 18));
      put(0x80 | ((c >> 12) & 0x3F));
      put(0x80 | ((c >> 6) & 0x3F));
      put(0x80 | (c & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace platform
