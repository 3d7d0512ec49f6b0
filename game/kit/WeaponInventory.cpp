/*
 * Keeps the rounds and firing values of each weapon slot and swaps them in and out of the single
 * Weapon component. select() is the path for every change: it saves the counts of the slot in
 * hand, loads the new slot into the weapon, then has showModelOf() switch the models. While a slot
 * is in hand its own counts are stale, since the live ones are on the Weapon until the next
 * select.
 */
#include "game/kit/WeaponInventory.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"

namespace game {

void WeaponInventory::awake() {
  // Only grows the list; a scene with more slots keeps them all.
  if (slots.size() < static_cast<std::size_t>(kSlotCount)) slots.resize(kSlotCount);
  // A magazine of unstated size holds what the slot starts with.
  for (WeaponSlot& slot : slots) {
    // At least 1, because Weapon takes a size of 0 to mean it has no magazine. A slot starting
    // with 12 rounds gets size 12, one starting empty gets 1.
    if (slot.magazine && slot.magazineSize <= 0) slot.magazineSize = std::max(1, slot.bulletsLeft);
  }
}

bool WeaponInventory::select(int slot) {
  if (!isValidSlot(slot)) {
    world().log().warning("game", "weapon slot " + std::to_string(slot) + " does not exist (the player has " +
                                      std::to_string(slots.size()) + " slots); the weapon in hand stays");
    return false;
  }
  // Must run before currentSlot_ changes, or the old weapon's rounds would land in the new slot.
  // Selecting the slot already in hand saves and reloads the same counts, so no rounds are lost.
  if (isValidSlot(currentSlot_) && weapon) {
    slots[static_cast<std::size_t>(currentSlot_)].bulletsLeft = weapon->bulletsLeft;
    slots[static_cast<std::size_t>(currentSlot_)].ammo = weapon->ammo;
  }
  currentSlot_ = slot;
  if (weapon) {
    const WeaponSlot& taken = slots[static_cast<std::size_t>(slot)];
    weapon->bulletsLeft = taken.bulletsLeft;
    weapon->ammo = taken.ammo;
    weapon->magazineSize = taken.magazine ? std::max(1, taken.magazineSize) : 0;
    weapon->fireRate = taken.fireRate;
    weapon->reloadSeconds = taken.reloadSeconds;
    weapon->range = taken.range;
  }
  showModelOf(slot);
  return true;
}

void WeaponInventory::showModelOf(int slot) {
  // Starts at the recorded size, so each entry is recorded once, before this function first
  // changes it; models added to the list later are picked up on the next select.
  for (std::size_t i = sceneShows_.size(); i < models.size(); ++i) {
    sceneShows_.push_back(models[i] && models[i]->activeSelf());
  }
  const std::size_t index = static_cast<std::size_t>(slot);
  const engine::Object* shown = index < models.size() ? models[index].get() : nullptr;
  for (std::size_t i = 0; i < models.size(); ++i) {
    // One object may stand for several slots: it stays shown if any of them is the one selected.
    if (models[i] && models[i].get() != shown) models[i]->setActive(shown == nullptr && sceneShows_[i]);
  }
  if (shown != nullptr) models[index]->setActive(true);
}

bool WeaponInventory::giveStartingWeapon(int slot, bool markOwned) {
  // Ownership is only marked here; select() does not ask for it. A bad slot number marks nothing
  // and is refused by select().
  if (markOwned && isValidSlot(slot)) slots[static_cast<std::size_t>(slot)].owned = true;
  return select(slot);
}

const WeaponSlot* WeaponInventory::current() const {
  // Points into slots, so the result must not be kept across a change to the size of that list.
  return isValidSlot(currentSlot_) ? &slots[static_cast<std::size_t>(currentSlot_)] : nullptr;
}

void WeaponInventory::dumpState(engine::StateWriter& out) const {
  out["currentSlot"] = currentSlot_;
  if (const WeaponSlot* slot = current()) out["weapon"] = slot->name;
}

void WeaponInventory::describe(engine::TypeBuilder<WeaponInventory>& type) {
  type.field("slots", &WeaponInventory::slots)
      .field("weapon", &WeaponInventory::weapon)
      .field("models", &WeaponInventory::models);
}

}  // namespace game
