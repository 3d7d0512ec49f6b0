/*
 * Links a collider to the world's Physics system: it registers on enable, leaves on disable and
 * passes on shape changes.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  for (const Object* at = &object(); at != nullptr; at = at->parent()) {
    // A disabled or dying Rigidbody is passed over and the search goes on, so an ancestor's body
    // can take the collider.
    for (Rigidbody* body : at->getComponents<Rigidbody>()) {
      if (body->isActiveAndEnabled() && !body->isDestroyPending()) return body;
    }
  }
  return nullptr;
}

void Collider::shapeChanged() {
  if (Physics* physics = world().findSystem<Physics>()) physics->markShapeChanged(*this);
}

void Collider::onEnable() { world().system<Physics>().addCollider(*this); }

void Collider::onDisable() {
  if (Physics* physics = world().findSystem<Physics>()) physics->removeCollider(*this);
}

}  // namespace engine
