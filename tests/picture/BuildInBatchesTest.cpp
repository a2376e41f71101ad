// The picture built from a document given a batch of entities at a time, as
// the window reads the file, is the picture of the whole document: however
// the entities are cut (polylines across the cuts included), with the
// points exact or on the lattice.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/Picture.h"
#include "transfer/EntKinds.h"
#include "transfer/EntityDrop.h"
#include "transfer/SxfWidth.h"

namespace {

// Entries [from, to) of whole's order list, with their records, into out.
void Slice(const TJGdata& whole, int from, int to, TJGdata& out) {
  // The caller passes the same out for batch after batch, and the counts below go up from what it
  // holds, so it has to be emptied first.
  DropEntities(out);
  // The loop copies only records and order entries, so RGB must be carried over separately.
  out.RGB = whole.RGB;
  for (int i = from; i < to; ++i) {
    const TJwwEntNo& e = whole.EntNo[static_cast<std::size_t>(i)];
    VisitKind(e.yn, [&](auto kind) {
      // A reference into out, so raising n also raises the document's own count for this kind.
      int& n = kind.Count(out);
      ++n;
      kind.Array(out).GrowFor(n);
      kind.Array(out)[static_cast<std::size_t>(n - 1)] =
          kind.Array(whole)[static_cast<std::size_t>(e.no)];
      ++out.EntN;
      out.EntNo.GrowFor(out.EntN);
      out.EntNo[static_cast<std::size_t>(out.EntN - 1)] = TJwwEntNo{e.yn, n - 1};
    });
  }
}

// Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals a NaN with the same
// bits.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void ExpectSamePicture(const TPicture& a, const TPicture& b) {
  // The sizes are asserted rather than expected, because the loops index b by the length of a.
  ASSERT_EQ(a.groups.size(), b.groups.size());
  for (std::size_t k = 0; k < a.groups.size(); ++k) {
    const TPicGroup& x = a.groups[k];
    const TPicGroup& y = b.groups[k];
    EXPECT_TRUE(x.row == y.row && x.rgb == y.rgb && x.wid == y.wid && x.tier == y.tier &&
                x.begin == y.begin && x.end == y.end && x.entities == y.entities)
        << "group " << k;
  }
  ASSERT_EQ(a.ItemCount(), b.ItemCount());
  for (std::uint32_t k = 0; k < a.ItemCount(); ++k) {
    const TPicItem x = a.Item(k);
    const TPicItem y = b.Item(k);
    // first and n are compared as well as the shape, so the pictures must also agree in how items
    // are laid out, not just in what they show.
    EXPECT_TRUE(x.shape == y.shape && x.group == y.group && x.first == y.first && x.n == y.n)
        << "item " << k;
  }
  ASSERT_EQ(a.pts.size(), b.pts.size());
  EXPECT_EQ(a.pts.OnLattice(), b.pts.OnLattice());
  for (std::size_t k = 0; k < a.pts.size(); ++k) {
    EXPECT_TRUE(Same(a.pts[k].x, b.pts[k].x) && Same(a.pts[k].y, b.pts[k].y)) << "point " << k;
  }
  ASSERT_EQ(a.curves.size(), b.curves.size());
  for (std::size_t k = 0; k < a.curves.size(); ++k) {
    const TPicCurve& x = a.curves[k];
    const TPicCurve& y = b.curves[k];
    EXPECT_TRUE(Same(x.cx, y.cx) && Same(x.cy, y.cy) && Same(x.r, y.r) && Same(x.ratio, y.ratio) &&
                Same(x.tilt, y.tilt) && Same(x.t0, y.t0) && Same(x.sweep, y.sweep) &&
                Same(x.rIn, y.rIn) && x.fill == y.fill && Same(x.hx, y.hx) && Same(x.hy, y.hy))
        << "curve " << k;
  }
  ASSERT_EQ(a.marks.size(), b.marks.size());
  for (std::size_t k = 0; k < a.marks.size(); ++k) {
    EXPECT_TRUE(Same(a.marks[k].size, b.marks[k].size) &&
                Same(a.marks[k].angle, b.marks[k].angle) && a.marks[k].code == b.marks[k].code)
        << "mark " << k;
  }
  EXPECT_EQ(a.texts, b.texts);
  EXPECT_TRUE(Same(a.box.x1, b.box.x1) && Same(a.box.y1, b.box.y1) && Same(a.box.x2, b.box.x2) &&
              Same(a.box.y2, b.box.y2));
}

// The order in which a directory is listed is unspecified; that does no harm, since each file is
// checked on its own.
std::vector<std::filesystem::path> BatchInputs() {
  const std::filesystem::path tests = TQ58_TESTS_DIR;
  std::vector<std::filesystem::path> files{TQ58_SAMPLE_FILE};
  for (const auto& e : std::filesystem::directory_iterator(tests / "fuzz/corpus/transfer")) {
    files.push_back(e.path());
  }
  return files;
}

TEST(BuildInBatchesTest, IsThePictureOfTheWholeDocument) {
  for (const auto& file : BatchInputs()) {
    SCOPED_TRACE(file.string());
    TJGdata whole;
    OpenTransferChecked(whole, file.u16string());
    for (const TPicPrecision precision : {TPicPrecision::Exact, TPicPrecision::Compact}) {
      const TPicture once = BuildPicture(whole, nullptr, precision);
      // 1 cuts between every two entities, 2, 3 and 7 move the cuts to different places, and 1000
      // leaves a document of up to 1000 entities in one batch.
      for (const int cut : {1, 2, 3, 7, 1000}) {
        SCOPED_TRACE("batches of " + std::to_string(cut));
        // A builder gathers one picture, so each cut size starts a new one, adds its batches in
        // document order and calls Finish once after the last.
        TPicBuilder build(precision);
        TJGdata batch;
        for (int from = 0; from < whole.EntN; from += cut) {
          // The last batch may be short: 10 entities cut by 7 give [0, 7) and [7, 10). A document
          // without entities adds no batch, and Finish must then match the picture of the empty
          // document.
          Slice(whole, from, std::min(whole.EntN, from + cut), batch);
          build.Add(batch);
          // The picture keeps no view into a batch that has gone.
          DropEntities(batch);
        }
        const TPicture inBatches = build.Finish();
        ExpectSamePicture(once, inBatches);
      }
    }
  }
}

}  // namespace
