/*
 * Turns a box collider into world-space triangles with the shared box helper, using the object's
 * matrix at the time of the call, and registers its fields by name.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Object.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void BoxCollider::appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const {
  appendBoxTriangles(object().transform().localToWorld(), center, size, positions, indices);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
  type.field("center", &BoxCollider::center)
      .field("size", &BoxCollider::size)
      .field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace engine
