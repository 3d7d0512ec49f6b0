#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Turns the player with the look axes ("Look X", "Look Y"): yaw turns the object this is
// on (the player's body) about the world's up axis, pitch tilts the camera, a child of it,
// within limits. A zombie's attack disables it to hold the camera on the zombie.
//
// The look axes carry this frame's movement (mouse or drag), so no frame time is applied;
// while game time is stopped (pause, result screens) the look is frozen.
class MouseLook : public engine::Behaviour {
 public:
  // Degrees per unit of look axis. Positive "Look X" turns right, positive "Look Y" up.
  float sensitivity = 0.2f;
  // Camera pitch limits in degrees; positive looks up.
  float minimumPitch = -80.0f;
  float maximumPitch = 80.0f;
  // The camera that pitches; without one only the body turns.
  engine::Ref<engine::Object> camera;

  [[nodiscard]] float pitch() const { return pitch_; }

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<MouseLook>& type);

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  float pitch_ = 0.0f;
};

}  // namespace game
