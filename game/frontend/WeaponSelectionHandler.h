#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/frontend/UpdateCoins.h"

namespace game {

// The shop's weapon carousel: one weapon model at a time (the behaviour's own children, in
// guns order), browsed left and right with wrap-around. A weapon other than "ak47" shows as
// locked (unlock button and lock mark) unless its stored flag is 1. The unlock button buys
// the weapon shown for its price in coins when the balance ("score") covers it, and shows
// the not-enough-coins notice otherwise. Confirm stores the position shown and goes on to
// the level selection.
//
// Scene file ("WeaponSelectionHandler"): select, unlock (buttons), LockObjs (lock marks by
// position), noCoins, coins (prices by position), coinCounters (UpdateCoins to refresh
// after a purchase).
class WeaponSelectionHandler : public engine::Behaviour {
 public:
  std::array<std::string, 5> guns{"ak47", "m4", "sniper", "shotgun", "mp5"};
  std::vector<engine::Ref<engine::Object>> weaponsList;
  int index = 0;
  engine::Ref<engine::Button> select;
  engine::Ref<engine::Button> unlock;
  std::vector<engine::Ref<engine::Object>> LockObjs;
  engine::Ref<engine::Object> noCoins;
  std::vector<int> coins;
  std::vector<engine::Ref<UpdateCoins>> coinCounters;

  void ToggleLeft();
  void ToggleRight();
  void WeaponSwitch();
  void Confirm();
  void NextButtonClick();
  void BackButtonClick();
  void LevelButtonPressed(int val);
  void Ok();
  // The unlock button: buys the weapon shown when the balance covers its price.
  void BuyWeapon();

  void dumpState(engine::StateWriter& out) const override;

  static void describe(engine::TypeBuilder<WeaponSelectionHandler>& type);

 protected:
  void start() override;
};

}  // namespace game
