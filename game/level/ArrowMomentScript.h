#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace game {

// Makes a guide arrow bob: it rises 3 units above the height it had when first shown and
// falls back, every 1.2 s of game time, keeping its x and z.
class ArrowMomentScript : public engine::Behaviour {
 public:
  // Stored by the level set-up; the bobbing does not use it.
  engine::Vec3 Position{0.0f};
  engine::Vec3 Position2{0.0f};
  // World heights of the bottom and top of the bob; replaced before the first frame.
  float min = 2.0f;
  float max = 3.0f;

  static void describe(engine::TypeBuilder<ArrowMomentScript>& type);

 protected:
  void start() override;
  void update() override;

 private:
  static constexpr float kRise = 3.0f;
  // Units per second on the way up and down: 3 up and 3 down take 1.2 s.
  static constexpr float kSpeed = 5.0f;
};

}  // namespace game
