#pragma once

#include <string>

#include "engine/core/FieldCodec.h"

namespace game {

// One weapon the player may carry: whether it is owned, the rounds it holds while it is not
// the one in hand, and how it fires.
struct WeaponSlot {
  std::string name;
  bool owned = false;
  // Rounds in the magazine.
  int bulletsLeft = 0;
  // Rounds in reserve.
  int ammo = 0;
  // A magazine weapon fires from bulletsLeft and reloads from ammo; any other fires from
  // ammo itself.
  bool magazine = true;
  // Rounds a reload fills the magazine up to; 0: as many as the slot starts with.
  int magazineSize = 0;
  // Shots per second while the trigger is held.
  float fireRate = 5.0f;
  // Game seconds a reload takes.
  float reloadSeconds = 1.5f;
  // How far a shot reaches, metres.
  float range = 100.0f;

  static void describe(engine::RecordBuilder<WeaponSlot>& record);
};

}  // namespace game
