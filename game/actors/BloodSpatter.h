#pragma once

#include "engine/core/Math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

// Blood where a zombie is shot: a spatter on whatever stands behind it along the shot (a
// wall, the floor beyond), within kSpatterReach metres, and a pool on the ground under the
// wound, within kPoolReach metres below; laid as marks in the world's Decals (at most its
// capacity at a time, the oldest going first), on the object they fall on, so they go with
// the level. Ray casts see past the enemies (the zombie itself) and the triggers; nothing is
// laid where the rays find nothing.
class BloodSpatter {
 public:
  static constexpr float kSpatterReach = 4.0f;
  static constexpr float kPoolReach = 3.0f;
  static constexpr float kSpatterRadius = 0.35f;
  static constexpr float kPoolRadius = 0.55f;

  // The hit landed at point, the shot going along direction (need not be unit length).
  static void spill(engine::World& world, engine::Vec3 point, engine::Vec3 direction);
};

}  // namespace game
