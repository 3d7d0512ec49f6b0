/*
 * Turns a capsule collider into world-space triangles and registers its fields by name.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void CapsuleCollider::appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const {
  // The helper takes half the straight part: height 2 and radius 0.5 give 0.5. A height below
  // twice the radius gives 0, which leaves a sphere.
  const float halfLength = std::max(0.0f, height * 0.5f - radius);
  appendCapsuleTriangles(object().transform().localToWorld(), center, radius, halfLength, direction, positions,
                         indices);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
  type.field("center", &CapsuleCollider::center)
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction)
      .field("isTrigger", &CapsuleCollider::isTrigger);
}

}  // namespace engine
