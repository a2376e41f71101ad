// The table-driven CP932 conversion against the system's converter (iconv):
// every byte and byte pair, every UTF-16 unit, and seeded random texts both
// ways, where the converter's failures are repaired by the rule the
// conversion keeps: U+FFFD for bytes that mean nothing (a pair as one), "?"
// for a character the code page lacks (a surrogate pair as one).
#ifndef _WIN32

#include <gtest/gtest.h>
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "platform/AnsiCodePage.h"

namespace {

// Holds AnsiDecode and AnsiEncode against iconv's CP932 converter. SystemConverter wraps iconv in
// a loop that repairs each failure by the same rule, so both sides can be compared even on broken
// input. Each test makes one, skips when Ok() is false, and gives the same input to both sides;
// mismatches are printed through Hex and Units, and the loops end after about ten. kWide names the
// host's byte order outright, because char16_t buffers go to iconv as raw bytes and plain "UTF-16"
// could bring in a byte order mark.
constexpr const char* kWide = std::endian::native == std::endian::big ? "UTF-16BE" : "UTF-16LE";

// The gap from A0 to DF is left out because the half-width katakana there are single bytes.
bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// 81 7F is no pair: only the 81 is replaced, and 7F is then read as a character of its own.
bool IsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

class SystemConverter {
 public:
  // iconv_open takes the target encoding first and the source second.
  SystemConverter() : decode_(iconv_open(kWide, "CP932")), encode_(iconv_open("CP932", kWide)) {}
  ~SystemConverter() {
    if (Ok()) {
      iconv_close(decode_);
      iconv_close(encode_);
    }
  }
  // A copy would close the same two handles a second time.
  SystemConverter(const SystemConverter&) = delete;
  SystemConverter& operator=(const SystemConverter&) = delete;
  bool Ok() const { return decode_ != kNone && encode_ != kNone; }

  // Lets iconv run as far as it can, then writes one U+FFFD for the bytes it refused, steps over
  // them and goes on. For 81 30 it stops at 81; 30 is no trail byte, so one byte is skipped and
  // the result is U+FFFD followed by "0".
  std::u16string Decode(std::string_view bytes) const {
    // A call without buffers puts the handle back in its initial state, since the same handle
    // serves every call.
    iconv(decode_, nullptr, nullptr, nullptr, nullptr);
    // One unit per byte is enough: a character takes one or two bytes and gives one unit, and a
    // replacement uses up at least one byte.
    std::u16string out(bytes.size(), u'\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* o = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * 2;
    while (inLeft > 0) {
      // iconv moves the pointers and counts past what it has converted even when it fails, so `in`
      // then stands on the offending byte.
      if (iconv(decode_, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1)) break;
      const int err = errno;
      const auto b0 = static_cast<unsigned char>(in[0]);
      std::size_t skip = 1;
      // EINVAL means the input ends inside a character, such as a lone 90 at the end; what is left
      // becomes one U+FFFD.
      if (err == EINVAL) {
        skip = inLeft;
      } else if (inLeft >= 2 && IsLead(b0) && IsTrail(static_cast<unsigned char>(in[1]))) {
        skip = 2;
      }
      const char16_t rep = 0xFFFD;
      std::memcpy(o, &rep, 2);
      o += 2;
      outLeft -= 2;
      in += skip;
      inLeft -= skip;
      iconv(decode_, nullptr, nullptr, nullptr, nullptr);
    }
    // `o` counts bytes, so the distance is halved to get units.
    out.resize(static_cast<std::size_t>(o - reinterpret_cast<char*>(out.data())) / 2);
    return out;
  }

  // The counterpart of Decode, writing "?" for what the code page lacks. D83D DE00 is skipped as
  // four bytes and gives one "?", while D800 before "b" is skipped alone and the "b" is kept.
  std::string Encode(std::u16string_view text) const {
    iconv(encode_, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 2, '\0');
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data()));
    std::size_t inLeft = text.size() * 2;
    char* o = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
      if (iconv(encode_, &in, &inLeft, &o, &outLeft) != static_cast<std::size_t>(-1)) break;
      const int err = errno;
      char16_t c;
      std::memcpy(&c, in, 2);
      std::size_t skip = 2;
      // Here the input ends after a high surrogate, which gives a single "?".
      if (err == EINVAL) {
        skip = inLeft;
      } else if (c >= 0xD800 && c <= 0xDBFF && inLeft >= 4) {
        char16_t next;
        std::memcpy(&next, in + 2, 2);
        if (next >= 0xDC00 && next <= 0xDFFF) skip = 4;
      }
      *o++ = '?';
      --outLeft;
      in += skip;
      inLeft -= skip;
      iconv(encode_, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
  }

 private:
  // iconv_open reports failure with this value and not with null.
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t decode_;
  iconv_t encode_;
};

std::u16string Decoded(std::string_view bytes) {
  std::u16string out;
  platform::AnsiDecode(bytes, out);
  return out;
}

std::string Encoded(std::u16string_view text) {
  std::string out;
  platform::AnsiEncode(text, out);
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string s;
  for (const char ch : bytes) {
    // Without the cast a byte such as 90 could be negative, and the shift would give an index
    // outside kDigits.
    const auto b = static_cast<unsigned char>(ch);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    s += kDigits[b >> 4];
    s += kDigits[b & 15];
    s += ' ';
  }
  return s;
}

std::string Units(std::u16string_view text) {
  std::string s;
  // High byte first whatever the host's order, so U+7DDA prints as "7D DA".
  for (char16_t c : text) s += Hex(std::string{static_cast<char>(c >> 8), static_cast<char>(c)});
  return s;
}

TEST(Cp932Converter, EveryByteAndBytePairDecodesAsTheSystemSays) {
  const SystemConverter sys;
  if (!sys.Ok()) GTEST_SKIP() << "the system has no CP932 converter";
  int wrong = 0;
  for (unsigned a = 0; a < 256 && wrong < 10; ++a) {
    const std::string one(1, static_cast<char>(a));
    if (Decoded(one) != sys.Decode(one)) {
      ADD_FAILURE() << Hex(one);
      ++wrong;
    }
    // The first byte need not be a lead byte: 41 90 tests a lead byte cut off at the end.
    for (unsigned b = 0; b < 256 && wrong < 10; ++b) {
      const std::string two{static_cast<char>(a), static_cast<char>(b)};
      if (Decoded(two) != sys.Decode(two)) {
        ADD_FAILURE() << Hex(two) << "-> " << Units(Decoded(two)) << "system "
                      << Units(sys.Decode(two));
        ++wrong;
      }
    }
  }
}

TEST(Cp932Converter, EveryUnitEncodesAsTheSystemSays) {
  const SystemConverter sys;
  if (!sys.Ok()) GTEST_SKIP() << "the system has no CP932 converter";
  int wrong = 0;
  for (unsigned u = 0; u < 0x10000 && wrong < 10; ++u) {
    const std::u16string one(1, static_cast<char16_t>(u));
    // Before and after ASCII too, where a run of wide units starts and ends.
    for (const std::u16string& t : {one, u"a" + one + u"b", one + one}) {
      if (Encoded(t) != sys.Encode(t)) {
        ADD_FAILURE() << Units(t) << "-> " << Hex(Encoded(t)) << "system " << Hex(sys.Encode(t));
        ++wrong;
      }
    }
  }
}

TEST(Cp932Converter, EverySurrogatePairEncodesAsTheSystemSays) {
  const SystemConverter sys;
  if (!sys.Ok()) GTEST_SKIP() << "the system has no CP932 converter";
  int wrong = 0;
  for (char16_t high = 0xD800; high <= 0xDBFF && wrong < 10; ++high) {
    for (char16_t low = 0xDC00; low <= 0xDFFF && wrong < 10; ++low) {
      const std::u16string t{high, low};
      if (Encoded(t) != sys.Encode(t)) {
        ADD_FAILURE() << Units(t) << "-> " << Hex(Encoded(t)) << "system " << Hex(sys.Encode(t));
        ++wrong;
      }
    }
  }
}

// Texts built from the pieces where the two could part: lead and trail
// bytes, bytes that mean nothing, surrogates alone and in pairs.
TEST(Cp932Converter, RandomTextsConvertAsTheSystemSays) {
  const SystemConverter sys;
  if (!sys.Ok()) GTEST_SKIP() << "the system has no CP932 converter";
  // The fixed seed gives the same texts on every run, so a mismatch can be repeated.
  std::mt19937 rng(932);
  static constexpr unsigned char kBytes[] = {0x20, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x82,
                                             0x88, 0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xEE, 0xEF,
                                             0xF0, 0xFA, 0xFC, 0xFD, 0xFF, 0x40, 0x9E, 0x00};
  static constexpr char16_t kUnits[] = {u'a',   0x00A5, 0x00E9, 0x203E, 0x2170, 0x3042,
                                        0x4E9C, 0xD83D, 0xDE00, 0xDBFF, 0xDC00, 0xFF61,
                                        0xFFFD, 0xE000, 0x0080, 0xFEFF, 0xDB40, 0xDC7F};
  int wrong = 0;
  for (int i = 0; i < 50000 && wrong < 10; ++i) {
    std::string bytes;
    std::u16string text;
    const int n = 1 + static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) {
      // About one byte in four is arbitrary; the others come from the table, so that lead and
      // trail bytes meet often.
      bytes += static_cast<char>(rng() % 4 == 0 ? rng() % 256 : kBytes[rng() % std::size(kBytes)]);
      text += rng() % 4 == 0 ? static_cast<char16_t>(rng() % 0x10000)
                             : kUnits[rng() % std::size(kUnits)];
    }
    if (Decoded(bytes) != sys.Decode(bytes)) {
      ADD_FAILURE() << Hex(bytes);
      ++wrong;
    }
    if (Encoded(text) != sys.Encode(text)) {
      ADD_FAILURE() << Units(text) << "-> " << Hex(Encoded(text)) << "system "
                    << Hex(sys.Encode(text));
      ++wrong;
    }
  }
}

}  // namespace

#endif
