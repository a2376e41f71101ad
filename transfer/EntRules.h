// Which entities are kept, and how a mark's values are made valid: one rule
// per kind, shared by the entity commands (which write nothing for an entity
// that is not kept) and the adders (which store nothing).
#pragma once

#include <string_view>

#include "common/Text.h"
#include "transfer/Geometry.h"

// Lines, two-point solids: the two ends apart.
inline bool SegmentOk(double x1, double y1, double x2, double y2) {
  return !PointsCoincide(x1, y1, x2, y2);
}

// Three-point solids: no two corners together.
inline bool TriangleOk(double x1, double y1, double x2, double y2, double x3, double y3) {
  return SegmentOk(x1, y1, x2, y2) && SegmentOk(x2, y2, x3, y3) && SegmentOk(x3, y3, x1, y1);
}

// Circles and arcs: a positive radius.
inline bool RadiusOk(double r) { return PositiveSize(r); }

// An arc without flatness is not written; the adder stores it with
// flatness 1 instead.
inline bool ArcOk(double r, double h) { return RadiusOk(r) && !NearZero(h); }
inline double AddedArcFlatness(double h) { return NearZero(h) ? 1.0 : h; }

// Texts, and the text part of dimensions: a direction, and something to show.
inline bool TextPlacementOk(double x2, double y2) { return !(NearZero(x2) && NearZero(y2)); }
inline bool TextOk(double x2, double y2, std::u16string_view m) {
  return TextPlacementOk(x2, y2) && !IsBlankText(m);
}

// Dimensions: a line of some length and a text direction; an empty text is
// replaced by the measured length.
inline bool DimOk(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
  return SegmentOk(lx1, ly1, lx2, ly2) && TextPlacementOk(tx2, ty2);
}

// "sc" and "se" solids: a positive radius and a flatness that is not zero,
// with a code of their own kind.
inline bool CircleSolidOk(double r, double h) { return PositiveSize(r) && !NearZero(h); }
inline bool ScCodeOk(int cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
inline bool SeCodeOk(int cod) { return cod == 0 || cod == 100; }

// "so" and "sg" solids: as "sc", and an inner radius that is positive and
// below the outer one.
inline bool RingSolidOk(double r, double h, double ri) {
  return CircleSolidOk(r, h) && PositiveSize(ri) && ri < r - kJwwTol;
}

// Marks are always kept; a code outside -7..11 becomes -3 and a scale of
// zero becomes 1.
inline int MarkCode(int cod) { return cod < -7 || cod > 11 ? -3 : cod; }
inline double MarkScale(double bai) { return NearZero(bai) ? 1.0 : bai; }

// What a four-point solid becomes: the corners kept (indexes into P1..P4),
// or none when two opposite corners coincide. Neighbouring corners that
// coincide leave the three-point solid of the others, which tests its own
// corners.
struct TSolid4Pick {
  int count;  // 0, 3 or 4
  int idx[4];
};
inline TSolid4Pick KeptSolid4Corners(const double (&x)[4], const double (&y)[4]) {
  const auto same = [&](int a, int b) { return PointsCoincide(x[a], y[a], x[b], y[b]); };
  if (same(0, 1)) return {3, {0, 2, 3, 0}};
  if (same(0, 2)) return {0, {0, 0, 0, 0}};
  if (same(0, 3)) return {3, {0, 1, 2, 0}};
  if (same(1, 2)) return {3, {0, 1, 3, 0}};
  if (same(1, 3)) return {0, {0, 0, 0, 0}};
  if (same(2, 3)) return {3, {0, 1, 2, 0}};
  return {4, {0, 1, 2, 3}};
}
