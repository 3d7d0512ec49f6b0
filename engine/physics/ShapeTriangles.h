#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Local-space triangle lists of the primitive collider shapes, transformed into world space
// by the given matrix and appended: what navigation building and debug views read.
void appendBoxTriangles(const Mat4& toWorld, Vec3 center, Vec3 size, std::vector<Vec3>& positions,
                        std::vector<std::uint32_t>& indices);
// A capsule of the given radius whose straight part runs from -halfLength to +halfLength
// along the axis (0 x, 1 y, 2 z); a sphere is a capsule with no straight part.
void appendCapsuleTriangles(const Mat4& toWorld, Vec3 center, float radius, float halfLength, int axis,
                            std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices);

}  // namespace engine
