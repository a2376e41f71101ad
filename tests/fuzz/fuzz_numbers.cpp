// The number conversions on arbitrary texts and values: no text makes
// TextToInt or TextToFloat misbehave, plain decimal texts read as the
// standard library reads them, FloatToText of TextToFloat of FloatToText(x)
// is FloatToText(x) again, and short decimals read sixteen bytes at a time
// read as byte by byte.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "common/Numbers.h"
#include "common/ShortDecimal.h"

namespace {

std::string Ascii(std::u16string_view t) {
  std::string s;
  for (char16_t c : t) s += c < 0x80 ? static_cast<char>(c) : '?';
  return s;
}

bool SameDouble(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Both conversions take leading spaces (only U+0020) and one sign.
struct Split {
  bool ok = false;
  bool negative = false;
  std::string body;  // ASCII; ok only when every unit was ASCII
};

Split SplitNumber(std::u16string_view t) {
  Split s;
  std::size_t i = 0;
  while (i < t.size() && t[i] == u' ') ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) s.negative = t[i++] == u'-';
  for (; i < t.size(); ++i) {
    if (t[i] > 0x7F) return s;
    s.body += static_cast<char>(t[i]);
  }
  s.ok = true;
  return s;
}

void CheckInt(std::u16string_view t, int got) {
  const Split s = SplitNumber(t);
  if (!s.ok || s.body.empty()) return;
  for (char c : s.body)
    if (c < '0' || c > '9') return;
  unsigned long long v = 0;
  const auto r = std::from_chars(s.body.data(), s.body.data() + s.body.size(), v);
  const long long limit = s.negative ? 2147483648LL : 2147483647LL;
  if (r.ec == std::errc::result_out_of_range || v > static_cast<unsigned long long>(limit)) {
    fuzz::Check(got == 0, "out-of-range decimal integer not read as 0");
    return;
  }
  const long long want = s.negative ? -static_cast<long long>(v) : static_cast<long long>(v);
  fuzz::Check(got == want, "decimal integer read wrongly");
}

void CheckFloat(std::u16string_view t, double got) {
  fuzz::Check(std::isfinite(got), "TextToFloat gave a value that is not finite");
  const Split s = SplitNumber(t);
  if (!s.ok || s.body.empty() || s.body[0] == '+' || s.body[0] == '-') return;
  for (char c : s.body)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
      return;
  double v = 0;
  const char* end = s.body.data() + s.body.size();
  const auto r = std::from_chars(s.body.data(), end, v);
  if (r.ec != std::errc{} || r.ptr != end || !std::isfinite(v)) return;
  if (v == 0) {
    fuzz::Check(got == 0, "a zero text read as non-zero");
    return;
  }
  fuzz::Check(SameDouble(got, s.negative ? -v : v), "decimal real not correctly rounded");
}

// FloatToText is stable through one reading, close to x, and its appending
// form agrees with it.
void CheckRoundTrip(double x) {
  const std::u16string text = FloatToText(x);
  std::u16string appended = u"#";
  AppendFloatText(appended, x);
  fuzz::Check(appended == u"#" + text, "AppendFloatText differs from FloatToText");
  if (std::isnan(x)) {
    fuzz::Check(text == u"NAN", "NaN not written as NAN");
    return;
  }
  if (std::isinf(x)) {
    fuzz::Check(text == (x > 0 ? u"INF" : u"-INF"), "infinity written wrongly");
    return;
  }
  const double y = TextToFloat(text);
  const std::u16string again = FloatToText(y);
  if (again != text) {
    std::fprintf(stderr, "x = %.17g (%a): \"%s\", read back %.17g: \"%s\"\n", x, x,
                 Ascii(text).c_str(), y, Ascii(again).c_str());
    fuzz::Fail("FloatToText(TextToFloat(FloatToText(x))) differs");
  }
  if (std::fabs(x) >= std::numeric_limits<double>::min()) {
    fuzz::Check(std::fabs(y - x) <= 1e-14 * std::fabs(x), "15 digits too far from the value");
  }
}

void CheckIntRoundTrip(int n) {
  const std::u16string text = IntToText(n);
  fuzz::Check(TextToInt(text) == n, "TextToInt(IntToText(n)) differs from n");
  std::u16string appended = u"#";
  AppendIntText(appended, n);
  fuzz::Check(appended == u"#" + text, "AppendIntText differs from IntToText");
}

void CheckText(std::u16string_view t) {
  const int i = TextToInt(t);
  CheckInt(t, i);
  const double f = TextToFloat(t);
  CheckFloat(t, f);
  CheckRoundTrip(f);
}

// The bytes read sixteen at a time take the numbers the bytewise way takes,
// with the same parts, whatever bytes follow them in the window.
void CheckWindow(const uint8_t* data, size_t size) {
#ifdef TQ58_SSE2
  if (size == 0) return;
  const size_t n = 1 + data[0] % 16;
  char window[16] = {};
  for (size_t k = 0; k < 16 && k + 1 < size; ++k) window[k] = static_cast<char>(data[k + 1]);
  short_decimal::TParts fast, slow;
  const bool fastOk = short_decimal::ReadWindow(window, n, fast);
  const bool slowOk = short_decimal::ReadParts(std::string_view(window, n), slow);
  fuzz::Check(fastOk == slowOk, "the window reading takes other numbers than the bytewise one");
  if (!fastOk) return;
  fuzz::Check(fast.m == slow.m && fast.frac == slow.frac && fast.digits == slow.digits &&
                  fast.negative == slow.negative && fast.point == slow.point,
              "the window reading reads a number otherwise than the bytewise one");
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes as single-unit characters (where number texts are found) and
  // as UTF-16 code units (where any unit, surrogates included, can appear).
  std::u16string narrow(size, u'\0');
  for (size_t k = 0; k < size; ++k) narrow[k] = data[k];
  CheckText(narrow);
  std::u16string wide(size / 2, u'\0');
  for (size_t k = 0; k < wide.size(); ++k)
    wide[k] = static_cast<char16_t>(data[2 * k] | (data[2 * k + 1] << 8));
  CheckText(wide);
  CheckWindow(data, size);

  for (size_t k = 0; k + 8 <= size; k += 8) {
    uint64_t bits = 0;
    std::memcpy(&bits, data + k, 8);
    CheckRoundTrip(std::bit_cast<double>(bits));
  }
  if (size >= 4) {
    uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    CheckIntRoundTrip(static_cast<int>(bits));
  }
  return 0;
}
