#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A plain weapon carousel: the behaviour's children browsed with wrap-around, and a
// confirm that stores the position shown and goes on to the level selection. No locks, no
// music, no scene buttons.
//
// Scene file ("WeaponSelection"): no fields; its methods are bound to the buttons.
class WeaponSelection : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> weaponsList;
  int index = 0;

  void ToggleLeft();
  void ToggleRight();
  void Confirm();

  static void describe(engine::TypeBuilder<WeaponSelection>& type);

 protected:
  void start() override;
};

}  // namespace game
