/*
 * Groups collider pieces into islands by their bounding boxes and gathers the triangles of the
 * islands where anchors stand. Pieces are stored first through addPiece; the grouping is worked
 * out afresh on each query, so pieces may be added between queries. It compares every pair of
 * boxes, so the cost grows with the square of the piece count.
 */
#include "engine/nav/NavIslands.h"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

// Follows parents up to the piece that is its own parent, which stands for the whole group. Each
// step also points the piece at its grandparent, which shortens later walks without changing any
// group.
int root(std::vector<int>& parent, int piece) {
  while (parent[static_cast<std::size_t>(piece)] != piece) {
    parent[static_cast<std::size_t>(piece)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(piece)])];
    piece = parent[static_cast<std::size_t>(piece)];
  }
  return piece;
}

// True when the boxes overlap or the gap on each axis is at most reach: with a reach of 0.5, x
// ranges 0 to 10 and 10.4 to 20 are near, but a start at 10.6 is not.
bool near(Vec3 minA, Vec3 maxA, Vec3 minB, Vec3 maxB, float reach) {
  for (int axis = 0; axis < 3; ++axis) {
    if (minA[axis] > maxB[axis] + reach || minB[axis] > maxA[axis] + reach) return false;
  }
  return true;
}

}  // namespace

void NavIslands::addPiece(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
  if (positions.empty() || indices.size() < 3) return;
  Piece piece{positions[0], positions[0], {positions.begin(), positions.end()}, {indices.begin(), indices.end()}};
  for (const Vec3 position : positions) {
    piece.min = glm::min(piece.min, position);
    piece.max = glm::max(piece.max, position);
  }
  pieces_.push_back(std::move(piece));
}

std::vector<int> NavIslands::islands() const {
  const int count = static_cast<int>(pieces_.size());
  std::vector<int> parent(pieces_.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (int a = 0; a < count; ++a) {
    const Piece& first = pieces_[static_cast<std::size_t>(a)];
    for (int b = a + 1; b < count; ++b) {
      const Piece& second = pieces_[static_cast<std::size_t>(b)];
      if (near(first.min, first.max, second.min, second.max, kReach)) {
        // Joins whole groups, not just the two pieces, so a chain of near pieces is one island
        // even when its ends are far apart.
        parent[static_cast<std::size_t>(root(parent, a))] = root(parent, b);
      }
    }
  }
  std::vector<int> island(pieces_.size(), -1);
  std::vector<int> numberOfRoot(pieces_.size(), -1);
  int next = 0;
  for (int piece = 0; piece < count; ++piece) {
    int& number = numberOfRoot[static_cast<std::size_t>(root(parent, piece))];
    // Numbers are given in the order islands are first met, without gaps: if pieces 0 and 2 are
    // joined and 1 stands alone, the result is 0, 1, 0.
    if (number < 0) number = next++;
    island[static_cast<std::size_t>(piece)] = number;
  }
  return island;
}

int NavIslands::islandCount() const {
  const std::vector<int> island = islands();
  return island.empty() ? 0 : *std::max_element(island.begin(), island.end()) + 1;
}

NavGeometry NavIslands::anchored(std::span<const Vec3> anchors) const {
  const std::vector<int> island = islands();
  const int count = island.empty() ? 0 : *std::max_element(island.begin(), island.end()) + 1;
  std::vector<Vec3> islandMin(static_cast<std::size_t>(count), Vec3{0.0f});
  std::vector<Vec3> islandMax(static_cast<std::size_t>(count), Vec3{0.0f});
  std::vector<bool> seen(static_cast<std::size_t>(count), false);
  for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
    const auto at = static_cast<std::size_t>(island[piece]);
    // The first piece sets the bounds; merging it with the zero start value would stretch the
    // island to the origin.
    islandMin[at] = seen[at] ? glm::min(islandMin[at], pieces_[piece].min) : pieces_[piece].min;
    islandMax[at] = seen[at] ? glm::max(islandMax[at], pieces_[piece].max) : pieces_[piece].max;
    seen[at] = true;
  }
  std::vector<bool> kept(static_cast<std::size_t>(count), false);
  bool any = false;
  for (const Vec3 anchor : anchors) {
    for (std::size_t at = 0; at < kept.size(); ++at) {
      // The margins differ by side: with bounds from y 0 to 2, an anchor counts from y -1 to 5.
      // Margins of two islands can overlap, so one anchor may keep both.
      const Vec3 low = islandMin[at] - Vec3{kReach, kAnchorBelow, kReach};
      const Vec3 high = islandMax[at] + Vec3{kReach, kAnchorAbove, kReach};
      if (glm::all(glm::greaterThanEqual(anchor, low)) && glm::all(glm::lessThanEqual(anchor, high))) {
        kept[at] = true;
        any = true;
      }
    }
  }
  NavGeometry geometry;
  for (std::size_t piece = 0; piece < pieces_.size(); ++piece) {
    if (any && !kept[static_cast<std::size_t>(island[piece])]) continue;
    geometry.addTriangles(Mat4(1.0f), pieces_[piece].positions, pieces_[piece].indices);
  }
  return geometry;
}

}  // namespace engine
