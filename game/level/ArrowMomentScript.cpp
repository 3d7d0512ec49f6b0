/*
 * Sets an object's height from the game clock each frame, between the two heights start() takes
 * from where it stands.
 */
#include "game/level/ArrowMomentScript.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void ArrowMomentScript::start() {
  min = transform().position().y;
  max = min + kRise;
}

void ArrowMomentScript::update() {
  engine::Vec3 position = transform().position();
  const auto seconds = static_cast<float>(world().time().time());
  // Rises and falls with the clock: at 0.3 s the offset is 1.5, at 0.6 s it is 3, and at 0.9 s the
  // 4.5 folds back to 1.5.
  position.y = min + engine::pingPong(seconds * kSpeed, max - min);
  transform().setPosition(position);
}

void ArrowMomentScript::describe(engine::TypeBuilder<ArrowMomentScript>& type) {
  type.field("Position", &ArrowMomentScript::Position)
      .field("Position2", &ArrowMomentScript::Position2)
      .field("min", &ArrowMomentScript::min)
      .field("max", &ArrowMomentScript::max);
}

}  // namespace game
