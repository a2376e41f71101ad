// CP932 stands in for the ANSI code page: the transfer files come from a
// Japanese Windows host.
#include "platform/AnsiCodePage.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/AsciiRun.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// UTF-16 in the host's byte order, so code units are read and written in place.
constexpr const char* kWide = std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";

iconv_t OpenFrom932(const char* to, const char* from) {
  // glibc knows CP932; other libraries use one of the other names.
  static constexpr const char* kNames[] = {"CP932", "WINDOWS-31J", "MS932", "SHIFT_JIS"};
  for (const char* name : kNames) {
    const iconv_t cd = to != nullptr ? iconv_open(to, name) : iconv_open(name, from);
    if (cd != kNoConverter) return cd;
  }
  return kNoConverter;
}

// iconv descriptors carry state, so each thread gets its own pair; opening
// them costs far more than a conversion, so they live as long as the thread.
struct Converters {
  iconv_t decode = OpenFrom932(kWide, nullptr);
  iconv_t encode = OpenFrom932(nullptr, kWide);
  Converters() = default;
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    if (decode != kNoConverter) iconv_close(decode);
    if (encode != kNoConverter) iconv_close(encode);
  }
};

Converters& ThreadConverters() {
  thread_local Converters converters;
  return converters;
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

namespace {

// One run of text that is not plain ASCII, through iconv. A run starts and
// ends on a character boundary, so it converts exactly as it would within
// the whole text.
char16_t* DecodeRun(const char* in, std::size_t inLeft, char16_t* o) {
  const iconv_t cd = ThreadConverters().decode;
  if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = reinterpret_cast<char*>(o);
  // One CP932 character is one or two bytes and always one UTF-16 unit.
  std::size_t outLeft = inLeft * 2;
  while (inLeft > 0) {
    const std::size_t r = cd == kNoConverter ? static_cast<std::size_t>(-1)
                                             : iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    if (r != static_cast<std::size_t>(-1)) break;
    const int err = cd == kNoConverter ? EILSEQ : errno;
    if (err == E2BIG || outLeft < 2) break;  // cannot happen: one unit per byte at most
    const auto b0 = static_cast<unsigned char>(inPtr[0]);
    std::size_t skip = 1;
    // A well-formed pair that maps to nothing is one character; a lead byte
    // followed by anything else leaves that next byte to be read on its own.
    if (err == EILSEQ && inLeft >= 2 && IsLeadByte(b0) &&
        IsTrailByte(static_cast<unsigned char>(inPtr[1]))) {
      skip = 2;
    }
    if (err == EINVAL) skip = inLeft;  // cut off at the end
    const char16_t rep = (cd == kNoConverter && b0 < 0x80) ? b0 : kReplacement;
    std::memcpy(outPtr, &rep, 2);
    outPtr += 2;
    outLeft -= 2;
    inPtr += skip;
    inLeft -= skip;
  }
  return reinterpret_cast<char16_t*>(outPtr);
}

// The end of the run of non-ASCII characters that starts at p[k]: a lead
// byte takes its trail byte with it, even one in the ASCII range.
std::size_t NonAsciiRunEnd(const unsigned char* p, std::size_t n, std::size_t k) {
  while (k < n && p[k] >= 0x80) {
    k += (IsLeadByte(p[k]) && k + 1 < n && IsTrailByte(p[k + 1])) ? std::size_t{2} : std::size_t{1};
  }
  return k;
}

char* EncodeRun(const char16_t* text, std::size_t units, char* o, std::size_t outLeft) {
  const iconv_t cd = ThreadConverters().encode;
  if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text));
  std::size_t inLeft = units * 2;
  while (inLeft > 0) {
    const std::size_t r =
        cd == kNoConverter ? static_cast<std::size_t>(-1) : iconv(cd, &in, &inLeft, &o, &outLeft);
    if (r != static_cast<std::size_t>(-1)) break;
    const int err = cd == kNoConverter ? EILSEQ : errno;
    if (err == E2BIG || outLeft < 1) break;  // cannot happen: two bytes per unit at most
    char16_t c;
    std::memcpy(&c, in, 2);
    std::size_t skip = 2;
    if (err == EINVAL) {
      skip = inLeft;
    } else if (c >= 0xD800 && c <= 0xDBFF && inLeft >= 4) {
      // One character beyond the BMP gives one default character.
      char16_t next;
      std::memcpy(&next, in + 2, 2);
      if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
    }
    *o++ = (cd == kNoConverter && c < 0x80) ? static_cast<char>(c) : kDefaultChar;
    --outLeft;
    in += skip;
    inLeft -= skip;
  }
  return o;
}

}  // namespace

// Transfer files are nearly all ASCII: ASCII runs are copied unit by unit,
// and only the runs between them go through iconv.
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
    if (k == n) break;
    const std::size_t end = NonAsciiRunEnd(src, n, k);
    o = DecodeRun(bytes.data() + k, end - k, o);
    k = end;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

void AnsiEncode(std::u16string_view text, std::string& out) {
  const std::size_t n = text.size();
  const std::size_t base = out.size();
  // At most two bytes per code unit, and only non-ASCII units take two.
  std::size_t wide = 0;
  for (const char16_t c : text) wide += c >= 0x80;
  out.resize(base + n + wide);
  char* o = out.data() + base;
  char* const limit = out.data() + out.size();
  std::size_t k = 0;
  while (k < n) {
    const std::size_t ascii = AsciiRun16(text.data() + k, n - k);
    for (std::size_t j = 0; j < ascii; ++j) o[j] = static_cast<char>(text[k + j]);
    o += ascii;
    k += ascii;
    if (k == n) break;
    std::size_t end = k;
    while (end < n && text[end] >= 0x80) ++end;
    o = EncodeRun(text.data() + k, end - k, o, static_cast<std::size_t>(limit - o));
    k = end;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

}  // namespace platform
