/*
 * Turns boxes, cylinders, spheres and loose triangles into one flat triangle list in world space.
 * The add methods move local points by toWorld, store them through addVertex, and then add index
 * triples that count from the start of the whole list, not of the shape. A box or cylinder with a
 * corner that isn't finite is dropped whole, before any of its triangles exist.
 */
#include "engine/nav/NavGeometry.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Appends three floats and returns the index of the new vertex, which is the count before the
// insert: with 24 floats stored, it is 8.
int NavGeometry::addVertex(Vec3 world) {
  const int index = vertexCount();
  vertices_.insert(vertices_.end(), {world.x, world.y, world.z});
  return index;
}

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size) {
  const Vec3 half = glm::abs(size) * 0.5f;
  std::array<int, 8> corner{};
  // The bits of i pick the side on x, y and z in turn: corner 5 (binary 101) is +x, -y, +z. The
  // face table below relies on this numbering.
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
    const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
    if (!finite(world)) {
      // Takes back the i corners already stored, three floats each; no triangle refers to them
      // yet.
      vertices_.resize(vertices_.size() - static_cast<std::size_t>(i) * 3);
      return;
    }
    corner[static_cast<std::size_t>(i)] = addVertex(world);
  }
  // Counter-clockwise seen from outside, so Recast finds the top faces walkable.
  static constexpr std::array<std::array<int, 4>, 6> kFaces{{
      {0, 2, 3, 1},  // -z
      {4, 5, 7, 6},  // +z
      {0, 4, 6, 2},  // -x
      {1, 3, 7, 5},  // +x
      {0, 1, 5, 4},  // -y
      {2, 6, 7, 3},  // +y
  }};
  for (const auto& face : kFaces) {
    const int a = corner[static_cast<std::size_t>(face[0])], b = corner[static_cast<std::size_t>(face[1])];
    const int c = corner[static_cast<std::size_t>(face[2])], d = corner[static_cast<std::size_t>(face[3])];
    triangles_.insert(triangles_.end(), {a, b, c, a, c, d});
  }
}

void NavGeometry::addCylinder(const Mat4& toWorld, Vec3 center, float radius, float height, int axis) {
  constexpr int kSides = 8;
  const int along = axis < 0 || axis > 2 ? 1 : axis;
  // The other two axes in cyclic order: along 1 (y) gives 2 (z) and 0 (x).
  const int across1 = (along + 1) % 3;
  const int across2 = (along + 2) % 3;
  std::array<int, kSides * 2> ring{};
  const std::size_t start = vertices_.size();
  for (int i = 0; i < kSides; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSides;
    for (int end = 0; end < 2; ++end) {
      Vec3 local = center;
      local[across1] += std::cos(angle) * std::abs(radius);
      local[across2] += std::sin(angle) * std::abs(radius);
      local[along] += (end == 0 ? -0.5f : 0.5f) * std::abs(height);
      const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
      if (!finite(world)) {
        vertices_.resize(start);
        return;
      }
      // Even slots hold the low end of each side and odd slots the high end: side 3 sits in
      // ring[6] and ring[7].
      ring[static_cast<std::size_t>(i * 2 + end)] = addVertex(world);
    }
  }
  // Both windings of each face: the mesh's axis may point either way once transformed, and
  // Recast needs only that the upward faces of the top cap read as floor (or not at all).
  const auto both = [this](int a, int b, int c) { triangles_.insert(triangles_.end(), {a, b, c, a, c, b}); };
  for (int i = 0; i < kSides; ++i) {
    const int j = (i + 1) % kSides;
    const int a0 = ring[static_cast<std::size_t>(i * 2)], a1 = ring[static_cast<std::size_t>(i * 2 + 1)];
    const int b0 = ring[static_cast<std::size_t>(j * 2)], b1 = ring[static_cast<std::size_t>(j * 2 + 1)];
    both(a0, b0, b1);
    both(a0, b1, a1);
    // Each cap is a fan from side 0's corner. Sides 0 and 7 are left out because their triangles
    // would use that corner twice, so six triangles close each octagon.
    if (i > 0 && i < kSides - 1) {
      both(ring[0], a0, b0);
      both(ring[1], a1, b1);
    }
  }
}

void NavGeometry::addSphere(const Mat4& toWorld, Vec3 center, float radius) {
  addCylinder(toWorld, center, radius, radius * 2.0f, 1);
}

void NavGeometry::addTriangles(const Mat4& toWorld, std::span<const Vec3> positions,
                               std::span<const std::uint32_t> indices) {
  const int base = vertexCount();
  for (const Vec3& local : positions) {
    const Vec3 world = Vec3(toWorld * Vec4(local, 1.0f));
    // Each position gets a vertex even when it isn't finite, so that index k is always vertex base
    // + k.
    addVertex(finite(world) ? world : Vec3{0.0f});
  }
  // One or two indices left over at the end are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() || indices[i + 2] >= positions.size()) {
      continue;
    }
    triangles_.insert(triangles_.end(), {base + static_cast<int>(indices[i]), base + static_cast<int>(indices[i + 1]),
                                         base + static_cast<int>(indices[i + 2])});
  }
}

void NavGeometry::append(const NavGeometry& other) {
  const int base = vertexCount();
  vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
  // The other geometry counts from its own first vertex: with 8 vertices already here, its index 2
  // becomes 10.
  for (const int index : other.triangles_) triangles_.push_back(base + index);
}

}  // namespace engine
