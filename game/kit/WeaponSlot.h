#pragma once

#include <string>

#include "engine/core/FieldCodec.h"

namespace game {

// One weapon the player may carry: whether it is owned and the rounds it holds while it
// is not the one in hand.
struct WeaponSlot {
  std::string name;
  bool owned = false;
  // Rounds in the magazine.
  int bulletsLeft = 0;
  // Rounds in reserve.
  int ammo = 0;

  static void describe(engine::RecordBuilder<WeaponSlot>& record);
};

}  // namespace game
