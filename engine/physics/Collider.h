#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics;
class Rigidbody;

// A shape of an object for contacts, triggers and queries. A collider whose object (or an
// ancestor) has no Rigidbody is static scenery; one under a Rigidbody moves with it. A
// trigger collider pushes nothing: it reports entered and left instead of contacts.
// The collider follows its object's world position, rotation and scale, also after the
// object is moved or re-parented (picked up at each physics step, or at once through
// Physics::syncTransforms). Disabled, or with its object inactive, it is not in the world.
class Collider : public Component {
 public:
  bool isTrigger = false;

  // The Rigidbody this collider moves with: on its object or the nearest ancestor; null
  // for static scenery.
  [[nodiscard]] Rigidbody* attachedRigidbody() const;
  // Static scenery: no Rigidbody attached.
  [[nodiscard]] bool isStatic() const { return attachedRigidbody() == nullptr; }

  // The shape as world-space triangles, appended (positions, and indices into them three
  // a triangle); curved shapes come as a coarse tessellation. For navigation building.
  virtual void appendWorldTriangles(std::vector<Vec3>& positions, std::vector<std::uint32_t>& indices) const = 0;

  // Changes that alter the Bullet shape (size, radius, the mesh) call this so the physics
  // world rebuilds the collider before its next query or step.
  void shapeChanged();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
