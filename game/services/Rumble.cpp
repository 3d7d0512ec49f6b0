/*
 * Looks up a moment's strength and length in seconds and passes both to the platform: a jump scare
 * gives 0.6 for 0.2 seconds.
 */
#include "game/services/Rumble.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace game {

namespace {

struct RumbleShape {
  float strength;
  float seconds;
};

RumbleShape shapeOf(RumbleMoment moment) {
  switch (moment) {
    case RumbleMoment::ZombieAttack: return {1.0f, 0.45f};
    case RumbleMoment::JumpScare: return {0.6f, 0.2f};
  }
  // Reached by a value outside the enumerators. Without a default case, compilers can warn when a
  // new moment has no shape.
  return {0.0f, 0.0f};
}

}  // namespace

void rumble(engine::World& world, RumbleMoment moment) {
  const RumbleShape shape = shapeOf(moment);
  world.system<engine::Platform>().rumble(shape.strength, shape.seconds);
}

}  // namespace game
