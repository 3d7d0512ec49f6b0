#include "game/level/RingLift.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace game {

void RingLift::start() {
  min = transform().position().y;
  max = min + kRise;
}

void RingLift::update() {
  // Driven by the game clock rather than by the frame's delta, so the lift is where the
  // clock says whatever the frame rate, and stands still while the game is paused.
  engine::Vec3 position = transform().position();
  const auto seconds = static_cast<float>(world().time().time());
  position.y = min + engine::pingPong(seconds * kSpeed, max - min);
  transform().setPosition(position);
}

void RingLift::describe(engine::TypeBuilder<RingLift>& type) {
  type.field("min", &RingLift::min).field("max", &RingLift::max);
}

}  // namespace game
