// The faint rows drawn ahead for the size the preview will likely open at:
// the first picture is the same as without, at that size or another.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/logic/Preview.h"
#include "support/Inspector.h"

namespace {

// Each call builds its own TPreview, so no picture carries over between calls; an aheadW of 0
// skips Prepare and gives the reference picture.
std::vector<std::uint32_t> FirstPicture(const TJGdata& jg, int aheadW, int aheadH, int w, int h) {
  TPreview p(jg);
  if (aheadW > 0) p.Prepare(aheadW, aheadH);
  p.WaitBuilt();
  p.Fit(w, h);
  TPreviewChoice c;
  c.widths.fill(-1);
  c.widths[2] = 150;
  c.rows.set(2);
  p.SetChoice(c);
  EXPECT_TRUE(p.Wait());
  std::vector<std::uint32_t> px;
  p.Frame([&](const TPicRaster& r) {
    // The pixels are copied out because the vector must outlive p, which is destroyed on return;
    // Stride counts 32-bit pixels here, not bytes.
    px.assign(r.Data(), r.Data() + r.Stride() * static_cast<std::size_t>(r.Height()));
  });
  return px;
}

TEST(PreviewAhead, FirstPictureAsWithoutIt) {
  TJGdata jg;
  TJGdataInspector in(jg);
  for (const char16_t* line :
       {u"lc101", u"0 0 100 0", u"0 0 100 60", u"pl", u"10 10 90 10", u"90 10 90 50", u"#",
        u"lc102", u"lw50", u"0 60 100 0", u"ci 50 30 20", u"lc103", u"pt 20 40",
        u"ch 5 5 30 0 \"abc", u"lc10 255", u"sl 60 5 80 5 70 20"}) {
    in.ParseLine(line);
  }
  struct {
    const char* what;
    int aheadW, aheadH, w, h;
  } cases[] = {
      {"the size drawn ahead", 320, 240, 320, 240},
      {"another size", 300, 200, 320, 240},
  };
  for (const auto& c : cases) {
    const std::vector<std::uint32_t> want = FirstPicture(jg, 0, 0, c.w, c.h);
    // Without this check two empty pictures would compare equal and pass; for 320 by 240 it
    // demands 76800 pixels, so a stride wider than the picture fails too.
    ASSERT_EQ(want.size(), static_cast<std::size_t>(c.w) * static_cast<std::size_t>(c.h));
    EXPECT_EQ(FirstPicture(jg, c.aheadW, c.aheadH, c.w, c.h), want) << c.what;
  }
}

}  // namespace
