#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere centred at `center` in the object's local space; the radius grows with the
// largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;

  void appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const override;

  static void describe(TypeBuilder<SphereCollider>& type);
};

}  // namespace engine
