// The SVG picture of documents that reach to the ends of the Double range:
// the same bytes on every system, and nothing but the numbers themselves.
#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

#include "picture/PicSvg.h"
#include "picture/PicTestSupport.h"
#include "picture/Picture.h"
#include "transfer/SxfWidth.h"

namespace {

std::string Svg(std::initializer_list<std::u16string_view> lines) {
  TJGdata jg;
  pictest::Parse(jg, lines);
  TSxfTable widths;
  widths.fill(-1);
  return PictureSvg(BuildPicture(jg), widths);
}

// The width and height the <svg> element gives.
std::pair<int, int> Size(const std::string& svg) {
  std::smatch m;
  const std::regex size("<svg [^>]*width=\"(-?[0-9]+)\" height=\"(-?[0-9]+)\"");
  if (!std::regex_search(svg, m, size)) return {0, 0};
  return {std::stoi(m[1]), std::stoi(m[2])};
}

TEST(PicSvg, NumbersFarOffTheViewAreWrittenWhole) {
  const std::string svg = Svg({u"0 0 1e300 1", u"0 0 -1e300 -1e300"});
  for (const char c : svg) {
    ASSERT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "byte " << static_cast<int>(c);
  }
  // Every coordinate of the lines: a plain decimal with two places.
  const std::regex path("<path d=\"([^\"]*)\"");
  int paths = 0;
  for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it, ++paths) {
    EXPECT_TRUE(
        std::regex_match((*it)[1].str(), std::regex("(M-?[0-9]+\\.[0-9]{2},-?[0-9]+\\.[0-9]{2}"
                                                    "L-?[0-9]+\\.[0-9]{2},-?[0-9]+\\.[0-9]{2})+")))
        << (*it)[1].str().substr(0, 200);
  }
  EXPECT_GT(paths, 0);
}

TEST(PicSvg, SizeOfSpansNearTheLargestDouble) {
  struct SizeCase {
    const char16_t* a;
    const char16_t* b;
    std::pair<int, int> size;
  } const cases[] = {
      // Both spans overflow to infinity: a square.
      {u"-1e308 -1e308 -1e308 -1e308", u"1e308 1e308 1e308 1e308", {1600, 1600}},
      // The long side times the short span would overflow.
      {u"0 0 0 0", u"1e306 1e308 1e306 1e308", {56, 1600}},
      {u"0 0 0 0", u"1e308 1e306 1e308 1e306", {1600, 56}},
      // One point: a square.
      {u"5 5 5 5", u"5 5 5 5", {1600, 1600}},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(Size(Svg({c.a, c.b})), c.size) << std::string(c.a, c.a + 6);
  }
}

TEST(PicSvg, WholeTurnsOfAnAngleChangeNothing) {
  const auto picture = [](std::u16string_view line) {
    TJGdata jg;
    pictest::Parse(jg, {line});
    return BuildPicture(jg);
  };
  const TPicture turned = picture(u"ci 0 0 10 370 20 1 750");
  const TPicture plain = picture(u"ci 0 0 10 10 20 1 30");
  ASSERT_EQ(turned.curves.size(), 1u);
  ASSERT_EQ(plain.curves.size(), 1u);
  EXPECT_EQ(turned.curves[0].t0, plain.curves[0].t0);
  EXPECT_EQ(turned.curves[0].tilt, plain.curves[0].tilt);
  EXPECT_EQ(turned.curves[0].sweep, plain.curves[0].sweep);
  const TPicture markTurned = picture(u"pt 1 1 2 1e20 1");
  const TPicture mark = picture(u"pt 1 1 2 280 1");  // 1e20 = 277777777777777777 turns + 280
  ASSERT_EQ(markTurned.marks.size(), 1u);
  ASSERT_EQ(mark.marks.size(), 1u);
  EXPECT_EQ(markTurned.marks[0].angle, mark.marks[0].angle);
}

}  // namespace
