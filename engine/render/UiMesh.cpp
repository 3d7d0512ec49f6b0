/*
 * Turns rectangles and fans into one indexed triangle list for the interface, with the vertices
 * already placed on screen. Each shape goes through beginRun first, so neighbours with the same
 * texture share a batch, while a change of texture starts a new one and keeps the drawing order.
 * Batches point into the index list by position, so clear empties all three lists together.
 */
#include "engine/render/UiMesh.h"

#include <cmath>

namespace engine {

UiAffine UiAffine::rotatedAbout(Vec2 pivot, float radians) const {
  if (radians == 0.0f) return *this;
  // Screen y points down, so a turn that looks counter-clockwise to the player is a
  // negative angle in these coordinates.
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // glm fills a matrix by columns, so x' = c x + s y and y' = c y - s x: at 90 degrees the point
  // (1, 0) goes to (0, -1), which is up on screen.
  const glm::mat2 turn{c, -s, s, c};
  UiAffine turned;
  turned.linear = turn * linear;
  turned.offset = turn * (offset - pivot) + pivot;
  return turned;
}

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void UiMesh::beginRun(UiTexture texture) {
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back(UiBatch{texture, static_cast<std::uint32_t>(indices_.size()), 0});
  }
}

void UiMesh::addQuad(UiTexture texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color,
                     const UiAffine& placement) {
  // The negated comparisons drop NaN corners too, along with empty and inverted rectangles.
  if (!(max.x > min.x) || !(max.y > min.y) || color.a <= 0.0f) return;
  beginRun(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back(UiVertex{placement.apply(min), uvMin, color});
  vertices_.push_back(UiVertex{placement.apply({max.x, min.y}), {uvMax.x, uvMin.y}, color});
  vertices_.push_back(UiVertex{placement.apply(max), uvMax, color});
  vertices_.push_back(UiVertex{placement.apply({min.x, max.y}), {uvMin.x, uvMax.y}, color});
  for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + corner);
  batches_.back().indexCount += 6;
}

void UiMesh::addFan(UiTexture texture, std::span<const Vec2> points, std::span<const Vec2> uvs, Color color,
                    const UiAffine& placement) {
  if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0.0f) return;
  beginRun(texture);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back(UiVertex{placement.apply(points[i]), uvs[i], color});
  // n points make n - 2 triangles round the hub: five give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
    batches_.back().indexCount += 3;
  }
}

}  // namespace engine
