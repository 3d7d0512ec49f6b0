/*
 * Passes a body's velocity, impulses and enabled state on to the world's Physics, which answers
 * for its motion.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Vec3 Rigidbody::velocity() const {
  const Physics* physics = world().findSystem<Physics>();
  return physics != nullptr ? physics->velocityOf(*this) : Vec3(0.0f);
}

void Rigidbody::setVelocity(Vec3 velocity) {
  if (Physics* physics = world().findSystem<Physics>()) physics->setVelocityOf(*this, velocity);
}

void Rigidbody::addImpulse(Vec3 impulse) {
  if (Physics* physics = world().findSystem<Physics>()) physics->addImpulseTo(*this, impulse);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
  type.field("mass", &Rigidbody::mass)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity);
}

// Enabling uses system, which makes Physics when the world has none yet. The other methods use
// findSystem, so reading a velocity or leaving never creates it.
void Rigidbody::onEnable() { world().system<Physics>().addRigidbody(*this); }

void Rigidbody::onDisable() {
  if (Physics* physics = world().findSystem<Physics>()) physics->removeRigidbody(*this);
}

}  // namespace engine
