#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Spins the object (a weapon on show) about its own up axis at rotationSpeed degrees per
// second of game time; negative turns clockwise seen from above.
//
// Scene file ("WeaponRotation"): rotationSpeed (default -15), y (unused).
class WeaponRotation : public engine::Behaviour {
 public:
  float rotationSpeed = -15.0f;
  float y = 0.0f;

  static void describe(engine::TypeBuilder<WeaponRotation>& type);

 protected:
  void update() override;
};

}  // namespace game
