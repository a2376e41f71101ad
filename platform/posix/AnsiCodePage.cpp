// CP932 stands in for the ANSI code page: the transfer files come from a
// Japanese Windows host. The conversion is table-driven; the tables come
// from the system's converter (scripts/cp932-table.cpp), and a test holds
// this conversion to that converter, unmapped bytes and characters included.
#include "platform/AnsiCodePage.h"

#include <cstdint>
#include <memory>

#include "platform/AsciiRun.h"

namespace platform {
namespace {

struct TCp932Other {
  char16_t unit;
  std::uint16_t bytes;
};

#include "platform/posix/Cp932Table.inc"

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

char16_t Pair(unsigned lead, unsigned trail) {
  const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  return kCp932Pairs[row * 189 + (trail - 0x40)];
}

// The bytes of each UTF-16 unit (lead byte high), 0 for none: the first
// sequence that decodes to the unit, unless the converter says otherwise.
const std::uint16_t* EncodeTable() {
  static const std::unique_ptr<std::uint16_t[]> table = [] {
    auto t = std::make_unique<std::uint16_t[]>(0x10000);
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      const char16_t c = kCp932Singles[b - 0x80];
      if (c != 0 && t[c] == 0) t[c] = static_cast<std::uint16_t>(b);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(lead)) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!IsTrailByte(trail)) continue;
        const char16_t c = Pair(lead, trail);
        if (c != 0 && t[c] == 0) t[c] = static_cast<std::uint16_t>(lead << 8 | trail);
      }
    }
    for (const TCp932Other& o : kCp932Others) t[o.unit] = o.bytes;
    return t;
  }();
  return table.get();
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Transfer files are nearly all ASCII: ASCII runs are copied unit by unit.
// A lead byte takes the next byte as its trail, even one in the ASCII range;
// a pair that means nothing is one U+FFFD, a lead byte without a trail byte
// after it another.
void AnsiDecode(std::string_view bytes, std::u16string& out) {
  const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  const std::size_t base = out.size();
  out.resize(base + n);
  char16_t* o = out.data() + base;
  std::size_t k = 0;
  while (k < n) {
    const std::size_t ascii = AsciiRun(src + k, n - k);
    for (std::size_t j = 0; j < ascii; ++j) o[j] = src[k + j];
    o += ascii;
    k += ascii;
    while (k < n && src[k] >= 0x80) {
      const unsigned b = src[k];
      char16_t c = 0;
      if (!IsLeadByte(b)) {
        c = kCp932Singles[b - 0x80];
        ++k;
      } else if (k + 1 < n && IsTrailByte(src[k + 1])) {
        c = Pair(b, src[k + 1]);
        k += 2;
      } else {
        ++k;
      }
      *o++ = c != 0 ? c : kReplacement;
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

// A character the code page lacks is one "?", a character beyond the BMP
// (a surrogate pair) too but for the tag characters, and so is each lone
// surrogate.
void AnsiEncode(std::u16string_view text, std::string& out) {
  const std::size_t n = text.size();
  const std::size_t base = out.size();
  // At most two bytes per code unit, and only non-ASCII units take two.
  std::size_t wide = 0;
  for (const char16_t c : text) wide += c >= 0x80;
  out.resize(base + n + wide);
  char* o = out.data() + base;
  const std::uint16_t* table = nullptr;
  std::size_t k = 0;
  while (k < n) {
    const std::size_t ascii = AsciiRun16(text.data() + k, n - k);
    for (std::size_t j = 0; j < ascii; ++j) o[j] = static_cast<char>(text[k + j]);
    o += ascii;
    k += ascii;
    while (k < n && text[k] >= 0x80) {
      const char16_t c = text[k++];
      if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
        if (IsHighSurrogate(c) && k < n && IsLowSurrogate(text[k])) {
          const char16_t low = text[k++];
          // Tag characters (U+E0000 to U+E007F) are dropped, as the
          // system's converter drops them.
          if (c == 0xDB40 && low <= 0xDC7F) continue;
        }
        *o++ = kDefaultChar;
        continue;
      }
      if (table == nullptr) table = EncodeTable();
      const unsigned v = table[c];
      if (v == 0) {
        *o++ = kDefaultChar;
      } else if (v < 0x100) {
        *o++ = static_cast<char>(v);
      } else {
        *o++ = static_cast<char>(v >> 8);
        *o++ = static_cast<char>(v & 0xFF);
      }
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace platform
