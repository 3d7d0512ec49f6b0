#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// A platform that rides 9.5 units up from where it stands and back down at 2 units per
// second, one round trip every 9.5 s of game time, keeping its x and z.
class RingLift : public engine::Behaviour {
 public:
  // World heights of the bottom and top of the ride; replaced before the first frame.
  float min = 0.0f;
  float max = 0.0f;

  static void describe(engine::TypeBuilder<RingLift>& type);

 protected:
  void start() override;
  void update() override;

 private:
  static constexpr float kRise = 9.5f;
  static constexpr float kSpeed = 2.0f;
};

}  // namespace game
