/*
 * Builds a sphere's triangles as a capsule with a half length of zero, in the object's local
 * space. The axis argument then only decides where the mesh has its poles.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Object.h"
#include "engine/physics/ShapeTriangles.h"

namespace engine {

void SphereCollider::appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const {
  appendCapsuleTriangles(object().transform().localToWorld(), center, radius, 0.0f, 1, positions, indices);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
  type.field("center", &SphereCollider::center)
      .field("radius", &SphereCollider::radius)
      .field("isTrigger", &SphereCollider::isTrigger);
}

}  // namespace engine
