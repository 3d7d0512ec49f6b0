#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace game {

// The torch behind the menus: someone standing in the dark room under the main menu (and the
// level selection) sweeps a torch slowly from side to side, and it sputters now and then, so
// the menu sits over a place rather than over black. It turns its own object about y by
// swayDegrees either way of the rotation it started with, once to each side every swaySeconds,
// and sets the Light on its object (if any) to the intensity it started with times the torch's
// flicker at a battery of `battery` (TorchFlicker). It runs on real time: a menu that stops game
// time still breathes.
//
// Scene file ("MenuBackdrop"): swayDegrees (default 18), swaySeconds (above 0, default 12),
// battery (0..1, default 0.3: a tired torch).
class MenuBackdrop : public engine::Behaviour {
 public:
  float swayDegrees = 18.0f;
  float swaySeconds = 12.0f;
  float battery = 0.3f;

  static void describe(engine::TypeBuilder<MenuBackdrop>& type);

 protected:
  void start() override;
  void update() override;

 private:
  engine::Vec3 startAngles_{0.0f};
  float fullIntensity_ = -1.0f;
  double startedAt_ = 0.0;
};

}  // namespace game
