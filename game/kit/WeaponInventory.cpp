#include "game/kit/WeaponInventory.h"

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

void WeaponInventory::awake() {
  if (slots.size() < static_cast<std::size_t>(kSlotCount)) slots.resize(kSlotCount);
}

bool WeaponInventory::select(int slot) {
  if (!isValidSlot(slot)) {
    world().log().warning("game", "weapon slot " + std::to_string(slot) + " does not exist (the player has " +
                                      std::to_string(slots.size()) + " slots); the weapon in hand stays");
    return false;
  }
  if (isValidSlot(currentSlot_) && weapon) {
    slots[static_cast<std::size_t>(currentSlot_)].bulletsLeft = weapon->bulletsLeft;
    slots[static_cast<std::size_t>(currentSlot_)].ammo = weapon->ammo;
  }
  currentSlot_ = slot;
  if (weapon) {
    weapon->bulletsLeft = slots[static_cast<std::size_t>(slot)].bulletsLeft;
    weapon->ammo = slots[static_cast<std::size_t>(slot)].ammo;
  }
  return true;
}

bool WeaponInventory::giveStartingWeapon(int slot, bool markOwned) {
  if (markOwned && isValidSlot(slot)) slots[static_cast<std::size_t>(slot)].owned = true;
  return select(slot);
}

const WeaponSlot* WeaponInventory::current() const {
  return isValidSlot(currentSlot_) ? &slots[static_cast<std::size_t>(currentSlot_)] : nullptr;
}

void WeaponInventory::dumpState(nlohmann::json& out) const {
  out["currentSlot"] = currentSlot_;
  if (const WeaponSlot* slot = current()) out["weapon"] = slot->name;
}

void WeaponInventory::describe(engine::TypeBuilder<WeaponInventory>& type) {
  type.field("slots", &WeaponInventory::slots).field("weapon", &WeaponInventory::weapon);
}

}  // namespace game
