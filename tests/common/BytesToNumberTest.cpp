// Numbers read from bytes read exactly as the same characters read as text.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "common/Numbers.h"

namespace {

// Widens each char to one UTF-16 unit without decoding, which is right only for ASCII. A form with
// a high byte does not belong in kForms.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

const std::string kForms[] = {
    "", "0", "-0", "12345.678", "-2345.6", "5.", ".5", ".", "E5", "1e", "1e+", " 7", "+5", "1 ",
    "0x1F", "$FF", "$FFFFFFFF", "2147483648", "-2147483648", "1.79769313486232E+308", "1.8e308",
    "4.9e-324", "1e-400", "123456789012345678", "0.1234567890123456789", std::string(70, '9'),
    // Plain decimals of more than 15 digits, in range and out of it.
    "30.139821229354634", "-20.088604164116116", "9007199254740993",
    "-0.000000000000000000000000000000000000000000000000000000000000000000001",
    "1" + std::string(308, '0'), "1" + std::string(310, '0'), "-" + std::string(400, '9') + ".5",
    "0." + std::string(400, '0') + "17",
    "00000000000000000000000000000000000000000000000000000000000000000001.5"};

TEST(BytesToNumber, SameAsText) {
  for (const std::string& s : kForms) {
    SCOPED_TRACE(s);
    // The bits are compared because 0.0 == -0.0 holds, so a plain comparison would miss a lost
    // sign in a form such as -0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(TextToFloat(std::string_view(s))),
              std::bit_cast<std::uint64_t>(TextToFloat(Wide(s))));
    EXPECT_EQ(TextToInt(std::string_view(s)), TextToInt(Wide(s)));
  }
}

// One byte above 0x7F makes the whole text read as 0; the digit before it is not kept, so "5\xFF"
// is not 5. EF BC 91 is the full-width digit 1 in UTF-8. The literal "-\xA1" "5" is split because
// a hex escape would otherwise take in the 5.
TEST(BytesToNumber, HighByteIsNoNumber) {
  for (const char* s : {"1\x80", "\xEF\xBC\x91",
                        "-\xA1"
                        "5",
                        "5\xFF"}) {
    EXPECT_EQ(TextToFloat(std::string_view(s)), 0.0);
    EXPECT_EQ(TextToInt(std::string_view(s)), 0);
  }
  // The same byte overloads still read plain ASCII, so the zeros above come from the high bytes.
  EXPECT_EQ(TextToFloat(std::string_view("-12.5")), -12.5);
  EXPECT_EQ(TextToInt(std::string_view("$10")), 16);
}

}  // namespace
