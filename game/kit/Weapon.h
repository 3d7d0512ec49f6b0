#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace game {

// The player's current weapon as the rest of the game sees it: the rounds in the magazine
// and in reserve. Hit mode reads and refunds these.
class Weapon : public engine::Behaviour {
 public:
  // Set by a weapon created while none is registered; a weapon created while one is
  // registered clears it instead, so two live weapons leave no current weapon at all.
  inline static engine::Ref<Weapon> Instance;

  // Rounds in the magazine.
  int bulletsLeft = 0;
  // Rounds in reserve.
  int ammo = 0;

  void dumpState(nlohmann::json& out) const override;

  static void describe(engine::TypeBuilder<Weapon>& type);

 protected:
  void awake() override;
};

}  // namespace game
