#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

// Scenery in pieces that stand apart (the squares of a level scene, one per level, far
// from each other): pieces whose bounds touch, or come within kReach of each other, make
// one island, and only the islands where an anchor stands (the player, the agents) are
// kept. A mesh built from them covers the ground that can be walked from where the
// characters are, and not the scenery of the other squares.
class NavIslands {
 public:
  static constexpr float kReach = 0.5f;
  // How far above an island's top and below its bottom an anchor still stands on it.
  static constexpr float kAnchorAbove = 3.0f;
  static constexpr float kAnchorBelow = 1.0f;

  // One collider's triangles, in world space.
  void addPiece(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);
  [[nodiscard]] int pieceCount() const { return static_cast<int>(pieces_.size()); }

  // The islands at least one anchor stands on; every piece when no anchor stands on any.
  [[nodiscard]] NavGeometry anchored(std::span<const Vec3> anchors) const;
  // How many islands the pieces make.
  [[nodiscard]] int islandCount() const;

 private:
  struct Piece {
    Vec3 min;
    Vec3 max;
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
  };

  // The island of each piece, numbered from 0.
  [[nodiscard]] std::vector<int> islands() const;

  std::vector<Piece> pieces_;
};

}  // namespace engine
