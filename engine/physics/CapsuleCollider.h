#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule centred at `center`: `height` is its whole length tip to tip (at least twice
// the radius), along the local x (0), y (1) or z (2) axis given by `direction`.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  void appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const override;

  static void describe(TypeBuilder<CapsuleCollider>& type);
};

}  // namespace engine
