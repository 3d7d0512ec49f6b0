#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full edge lengths, before the object's scale) centred at `center` in
// the object's local space.
class BoxCollider : public Collider {
 public:
  Vec3 center{0.0f};
  Vec3 size{1.0f};

  void appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const override;

  static void describe(TypeBuilder<BoxCollider>& type);
};

}  // namespace engine
