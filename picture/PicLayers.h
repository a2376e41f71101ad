// The picture kept in pixels from one frame to the next, in two layers:
// every row faint, drawn once for a view, and over a copy of it the chosen
// rows. A width or another choice of rows redraws the chosen rows alone; a
// pan moves the pixels it has and draws only the strips that came into view,
// and a zoomed-in frame looks only at the items the index places in view.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "picture/PicIndex.h"
#include "picture/PicRaster.h"
#include "picture/PicRender.h"
#include "picture/PicView.h"

class TPicLayers {
 public:
  // pic and index must outlive the layers.
  TPicLayers(const TPicture& pic, const TPicIndex& index) : pic_(pic), index_(index) {}

  void SetTextPainter(TPicTextPainter* texts) { texts_ = texts; }

  // Brings the pixels to what view and style show. False when cancelled
  // (*cancel no longer generation): the pixels are then unfinished, and the
  // next update draws them anew.
  bool Update(const TPicView& view, const TPicStyle& style,
              const std::atomic<std::uint64_t>* cancel = nullptr, std::uint64_t generation = 0);

  const TPicRaster& Pixels() const { return frame_; }
  const TPicView& View() const { return view_; }     // what the pixels show
  const TPicStats& Stats() const { return stats_; }  // of the last update's renders
  // What the layers hold: their pixels, the renderer's grids and the last
  // strip's items.
  std::size_t Bytes() const {
    return faint_.Bytes() + frame_.Bytes() + cover_.Bytes() + renderer_.Bytes() +
           (items_.capacity() + under_.capacity() + found_.capacity() + marks_.capacity()) *
               sizeof(std::uint32_t) +
           open_.capacity() * sizeof(TPicArea) + PictureBytes(strip_);
  }

 private:
  // Update's work, its lists kept.
  bool Redraw(const TPicView& view, const TPicStyle& style,
              const std::atomic<std::uint64_t>* cancel, std::uint64_t generation);
  // The items near area into items_, or with gather into strip_ (side by
  // side in memory: a strip's items lie scattered over the picture, and
  // both layers look at each of them); false when a render over all of
  // them is as quick.
  bool Near(const TPicArea& area, const TPicView& view, const TPicStyle& style,
            bool gather = false);
  void Gather(const TPicItem& it);  // one more into strip_
  // near: items_ alone; from: pic_, or strip_ once gathered; under: the
  // rows looked for only near what is left open.
  bool Draw(TPicRaster& into, TPicLayer layer, const TPicArea& area, const TPicView& view,
            const TPicStyle& style, bool near, const TPicture& from, bool under = false);
  // The items within reach of the blocks of cover_ not yet full, ascending: none when
  // every block is full; else, when indexed (the render's items are
  // pic_'s), those of pic_ the index places there. Null when they are about
  // as many as the render has anyway, or not known.
  const std::vector<std::uint32_t>* Under(const TPicView& view, const TPicArea& area, double reach,
                                          std::size_t limit, bool indexed);
  // The share of area within reach of the open rectangles.
  double Within(const std::vector<TPicArea>& open, double reach, const TPicArea& area);
  // The whole frame moved by whole pixels: the strips that came into view.
  bool Scrolled(const TPicView& view, std::vector<TPicArea>& strips) const;

  const TPicture& pic_;
  const TPicIndex& index_;
  TPicTextPainter* texts_ = nullptr;
  TPicRaster faint_, frame_;
  TPicView view_;
  TPicStyle style_;  // of frame_'s chosen rows
  bool faintOk_ = false, frameOk_ = false;
  TPicRenderer renderer_;
  TPicCover cover_;
  std::vector<std::uint32_t> items_;
  std::vector<std::uint32_t> under_, found_;  // Under's
  std::vector<std::uint32_t> marks_;          // pic_'s marks, once looked for
  std::vector<TPicBox> boxes_;                // Under's
  std::vector<std::uint8_t> within_;          // Within's blocks
  bool marksKnown_ = false;
  std::vector<TPicArea> open_;
  TPicture strip_;                // the items near a strip, with what they refer to
  std::uint32_t stripGroup_ = 0;  // pic_'s group of strip_'s last
  const std::atomic<std::uint64_t>* cancel_ = nullptr;
  std::uint64_t generation_ = 0;
  TPicStats stats_;
};
