#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

namespace engine {

// The part of an image a fill shows, as a triangle fan in the image's unit square: (0, 0) is
// its bottom left and (1, 1) its top right (y up, so angles turn the usual way). points[0]
// is the hub; the rest run round it. Empty when nothing shows (a fill amount of 0).
//   Simple, or an amount of 1: the whole square.
//   Horizontal: a bar from the left edge (origin 0) or the right edge (origin 1).
//   Vertical: a bar from the bottom (origin 0) or the top (origin 1).
//   Radial90: a sweep about a corner (0 bottom left, 1 top left, 2 top right, 3 bottom right).
//   Radial180: a sweep about an edge's middle (0 bottom, 1 left, 2 top, 3 right).
//   Radial360: a sweep about the centre starting towards an edge (0 bottom, 1 right, 2 top,
//              3 left).
// Radial sweeps begin at the end of their range that a clockwise hand starts from when
// clockwise is set (and turn clockwise), at the other end otherwise.
struct FillFan {
  std::vector<Vec2> points;

  // The area covered, in units of the whole square (1 for a full image).
  [[nodiscard]] float area() const;
  // The centre of the covered area, (0, 0) when empty.
  [[nodiscard]] Vec2 centroid() const;
};

[[nodiscard]] FillFan fillFan(FillMethod method, float amount, int origin, bool clockwise);

}  // namespace engine
