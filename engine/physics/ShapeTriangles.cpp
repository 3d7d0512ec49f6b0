/*
 * Turns box and capsule shapes into world-space triangles. Both functions append to the caller's
 * two lists: they note how many positions are already there, add their own vertices through place,
 * then add indices shifted by that count. Several shapes can therefore share one pair of lists.
 */
#include "engine/physics/ShapeTriangles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr int kSegments = 12;  // around the axis
constexpr int kRings = 4;      // per half sphere

Vec3 place(const Mat4& toWorld, Vec3 local) { return Vec3(toWorld * Vec4(local, 1.0f)); }
}  // namespace

void appendBoxTriangles(const Mat4& toWorld, Vec3 center, Vec3 size, std::vector<Vec3>& positions,
                        std::vector<std::uint32_t>& indices) {
  // Must be read before the first push_back. A box appended after another box starts at 8, so its
  // corner 3 becomes index 11.
  const auto base = static_cast<std::uint32_t>(positions.size());
  const Vec3 half = size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number choose the x, y and z side, and kFaces relies on this
    // numbering. Corner 5 (binary 101) of a box sized 2, 4, 6 lies at 1, -2, 3 from the centre.
    const Vec3 sign{(corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f};
    positions.push_back(place(toWorld, center + sign * half));
  }
  // Two triangles a face, wound outwards.
  static constexpr std::uint32_t kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                                  {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
  for (const auto& face : kFaces) {
    for (std::uint32_t corner : face) indices.push_back(base + corner);
  }
}

void appendCapsuleTriangles(const Mat4& toWorld, Vec3 center, float radius, float halfLength, int axis,
                            std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) {
  axis = std::clamp(axis, 0, 2);
  const int u = (axis + 1) % 3;
  const int v = (axis + 2) % 3;
  const auto base = static_cast<std::uint32_t>(positions.size());
  // Rings from the bottom pole to the top pole; the two half spheres are pulled apart by the
  // straight part.
  const int rings = 2 * kRings + 1;
  // Ten rings are made, because the equator is laid down twice: rings 4 and 5 both have a polar
  // angle of 90 degrees, one shifted down and one up by halfLength. The band between them is the
  // straight part, and has no height when halfLength is zero.
  for (int ring = 0; ring <= rings; ++ring) {
    const bool top = ring > kRings;
    const float polar = std::numbers::pi_v<float> * static_cast<float>(top ? ring - 1 : ring) / (2.0f * kRings);
    const float along = -std::cos(polar) * radius + (top ? halfLength : -halfLength);
    const float across = std::sin(polar) * radius;
    for (int segment = 0; segment < kSegments; ++segment) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
      Vec3 local(0.0f);
      local[axis] = along;
      local[u] = std::cos(angle) * across;
      local[v] = std::sin(angle) * across;
      positions.push_back(place(toWorld, center + local));
    }
  }
  for (int ring = 0; ring < rings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      // The remainder closes the band: after segment 11 comes 12, which wraps to vertex 0 of the
      // same ring.
      const auto at = [&](int r, int s) { return base + static_cast<std::uint32_t>(r * kSegments + s % kSegments); };
      indices.insert(indices.end(), {at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1)});
      indices.insert(indices.end(), {at(ring, segment), at(ring + 1, segment + 1), at(ring, segment + 1)});
    }
  }
}

}  // namespace engine
