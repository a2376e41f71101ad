// The system's ANSI code page through the Win32 conversion functions. Bad
// input is repaired the same way as on the other systems: a character the
// code page does not define reads as U+FFFD, and a character it lacks is
// written as its default character, never as a look-alike.
#include "platform/AnsiCodePage.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/AsciiRun.h"
#include "platform/Utf8.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
// The API counts in int; chunks this size also keep the buffers warm.
constexpr std::size_t kChunk = std::size_t{1} << 20;
// No DBCS code page uses a byte below this as a trail byte, so a chunk may
// end after one.
constexpr unsigned char kLowestTrail = 0x40;

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

struct CodePage {
  UINT id = CP_ACP;
  bool utf8 = false;
  unsigned maxCharSize = 2;
  unsigned char highestTrail = 0xFE;
  char defaultChar = '?';
  std::array<bool, 256> lead{};

  CodePage() {
    id = ::GetACP();
    utf8 = id == CP_UTF8;
    CPINFO info{};
    if (!utf8 && ::GetCPInfo(id, &info)) {
      maxCharSize = std::max<unsigned>(info.MaxCharSize, 1);
      defaultChar = static_cast<char>(info.DefaultChar[0]);
      for (int k = 0; k + 1 < MAX_LEADBYTES && info.LeadByte[k] != 0; k += 2) {
        for (unsigned b = info.LeadByte[k]; b <= info.LeadByte[k + 1] && b < 256; ++b) {
          lead[b] = true;
        }
      }
    }
    // Shift JIS ends its trail bytes at FC; FD to FF are single bytes.
    if (id == 932) highestTrail = 0xFC;
  }

  bool IsTrail(unsigned char b) const {
    return b >= kLowestTrail && b != 0x7F && b <= highestTrail;
  }
};

// The ANSI code page is fixed for the life of the process.
const CodePage& Acp() {
  static const CodePage cp;
  return cp;
}

// Length of the next chunk of bytes to decode, ending on a character boundary.
std::size_t DecodeChunk(const CodePage& cp, const unsigned char* p, std::size_t n) {
  if (n <= kChunk) return n;
  for (std::size_t k = kChunk; k > kChunk / 2; --k) {
    if (p[k - 1] < kLowestTrail) return k;
  }
  // No safe byte near the end: walk the characters from the start.
  std::size_t k = 0;
  while (k < kChunk) k += cp.lead[p[k]] ? 2u : 1u;
  return k;
}

int ToWide(const CodePage& cp, const unsigned char* p, std::size_t n, wchar_t* out) {
  return ::MultiByteToWideChar(cp.id, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(p),
                               static_cast<int>(n), out, static_cast<int>(n));
}

// Decodes one character at a time, so each bad one is found and replaced.
char16_t* DecodeEachCharacter(const CodePage& cp, const unsigned char* p, std::size_t n,
                              char16_t* o) {
  std::size_t k = 0;
  while (k < n) {
    const bool lead = cp.lead[p[k]];
    if (lead && k + 1 == n) {  // cut off at the end
      *o++ = kReplacement;
      break;
    }
    const std::size_t len = lead ? 2 : 1;
    wchar_t w[2];
    const int got = ToWide(cp, p + k, len, w);
    if (got > 0) {
      for (int i = 0; i < got; ++i) *o++ = static_cast<char16_t>(w[i]);
      k += len;
      continue;
    }
    *o++ = kReplacement;
    // A well-formed pair that maps to nothing is one character; a lead byte
    // followed by anything else leaves that next byte to be read on its own.
    k += (lead && cp.IsTrail(p[k + 1])) ? 2u : 1u;
  }
  return o;
}

// A chunk with a bad character: small blocks are tried whole first, so one
// bad byte does not cost a call per character of the whole chunk.
char16_t* DecodeRepairing(const CodePage& cp, const unsigned char* p, std::size_t n, char16_t* o) {
  constexpr std::size_t kBlock = 256;
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && end - start < kBlock) end += (cp.lead[p[end]] && end + 1 < n) ? 2u : 1u;
    const int got = ToWide(cp, p + start, end - start, reinterpret_cast<wchar_t*>(o));
    o = got > 0 ? o + got : DecodeEachCharacter(cp, p + start, end - start, o);
    start = end;
  }
  return o;
}

bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Text without surrogates, in calls of at most kChunk units.
char* EncodeRun(const CodePage& cp, const char16_t* p, std::size_t n, char* o) {
  while (n > 0) {
    const std::size_t part = std::min(n, kChunk);
    // Without best fit, a missing "é" becomes the default character, not "e".
    const int got = ::WideCharToMultiByte(
        cp.id, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(p), static_cast<int>(part), o,
        static_cast<int>(part * cp.maxCharSize), nullptr, nullptr);
    if (got > 0) {
      o += got;
    } else {
      // Not expected with a buffer this large; keep the text's length visible.
      o = std::fill_n(o, part, cp.defaultChar);
    }
    p += part;
    n -= part;
  }
  return o;
}

// One character beyond the BMP, or a lone surrogate: the system would give a
// default character per code unit, but it is one character. Returns the
// number of units used.
std::size_t EncodeSurrogate(const CodePage& cp, const char16_t* p, std::size_t n, char*& o) {
  const bool pair = n >= 2 && p[0] <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF;
  if (pair) {
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int got =
        ::WideCharToMultiByte(cp.id, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(p), 2,
                              bytes, sizeof bytes, nullptr, &usedDefault);
    if (got > 0 && !usedDefault) {
      o = std::copy_n(bytes, got, o);
      return 2;
    }
  }
  *o++ = cp.defaultChar;
  return pair ? 2 : 1;
}

}  // namespace

void AnsiDecode(std::string_view bytes, std::u16string& out) {
  const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t ascii = AsciiRun(src, bytes.size());
  if (ascii == bytes.size()) {
    out.append(bytes.begin(), bytes.end());
    return;
  }
  const CodePage& cp = Acp();
  if (cp.utf8) {
    Utf8Decode(bytes, out);
    return;
  }
  const std::size_t base = out.size();
  // One byte never gives more than one UTF-16 unit in an ANSI code page.
  out.resize(base + bytes.size());
  char16_t* o = out.data() + base;
  for (std::size_t k = 0; k < ascii; ++k) o[k] = src[k];
  o += ascii;

  const unsigned char* p = src + ascii;
  std::size_t left = bytes.size() - ascii;
  while (left > 0) {
    const std::size_t n = DecodeChunk(cp, p, left);
    const int got = ToWide(cp, p, n, reinterpret_cast<wchar_t*>(o));
    o = got > 0 ? o + got : DecodeRepairing(cp, p, n, o);
    p += n;
    left -= n;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

void AnsiEncode(std::u16string_view text, std::string& out) {
  const std::size_t ascii = AsciiRun16(text.data(), text.size());
  const std::size_t base = out.size();
  if (ascii == text.size()) {
    out.resize(base + ascii);
    char* o = out.data() + base;
    for (std::size_t k = 0; k < ascii; ++k) o[k] = static_cast<char>(text[k]);
    return;
  }
  const CodePage& cp = Acp();
  if (cp.utf8) {
    Utf8Encode(text, out);
    return;
  }
  // A surrogate pair gives at most one character's bytes.
  out.resize(base + ascii + (text.size() - ascii) * cp.maxCharSize);
  char* o = out.data() + base;
  for (std::size_t k = 0; k < ascii; ++k) o[k] = static_cast<char>(text[k]);
  o += ascii;

  const char16_t* p = text.data() + ascii;
  const char16_t* const end = text.data() + text.size();
  while (p < end) {
    const char16_t* run = p;
    while (run < end && !IsSurrogate(*run)) ++run;
    o = EncodeRun(cp, p, static_cast<std::size_t>(run - p), o);
    p = run;
    if (p < end) p += EncodeSurrogate(cp, p, static_cast<std::size_t>(end - p), o);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace platform
