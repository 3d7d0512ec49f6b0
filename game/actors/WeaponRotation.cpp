/*
 * Turns the object a little each frame, in proportion to the frame's time.
 */
#include "game/actors/WeaponRotation.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void WeaponRotation::update() {
  const float degrees = rotationSpeed * world().time().deltaTime();
  engine::Transform& spun = transform();
  // The new turn is multiplied on the right, which makes the axis the object's own. At -15 a 0.02
  // s frame adds -0.3 degrees.
  spun.setLocalRotation(spun.localRotation() * glm::angleAxis(glm::radians(degrees), engine::kWorldUp));
}

void WeaponRotation::describe(engine::TypeBuilder<WeaponRotation>& type) {
  type.field("rotationSpeed", &WeaponRotation::rotationSpeed).field("y", &WeaponRotation::y);
}

}  // namespace game
