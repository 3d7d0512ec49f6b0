/*
 * Reads the chosen mode and level from GameManager once, at start, and uses them for two
 * independent steps: placing the player, then arming them. The weapon choice passes through
 * stages, each able to replace the one before: the mode's rule, a check that the slot exists, and,
 * if slot 0 is the result, the carousel's choice from the settings store. Only the final choice
 * reaches the inventory. Missing spawn points or slots are logged and replaced, so start runs to
 * its end.
 */
#include "game/level/PlayerSetup.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/WeaponCatalog.h"

namespace game {

namespace {
constexpr int kStoryWeaponSlot = 14;
constexpr int kHitModeWeaponSlot = 2;
constexpr int kDefaultWeaponSlot = 0;
}  // namespace

// The story flag counts only in story mode: hit mode on a level listed in storyWeaponLevels still
// gets slot 2. A mode that is neither takes the last line, slot 0 with ownership untouched.
PlayerSetup::StartingWeapon PlayerSetup::startingWeapon(int gameMode, bool storyWeaponLevel) {
  if (gameMode == kStoryMode && storyWeaponLevel) {
    return {kStoryWeaponSlot, true};
  }
  if (gameMode == kHitMode) return {kHitModeWeaponSlot, true};
  return {kDefaultWeaponSlot, false};
}

void PlayerSetup::start() {
  const int level = GameManager::currentLevel();
  placeAtSpawnPoint(GameManager::currentMode(), level);
  giveStartingWeapon(GameManager::currentMode(), level);
}

void PlayerSetup::placeAtSpawnPoint(int gameMode, int level) {
  if (gameMode == kHitMode && hitModeSpawnPoint) {
    transform().setPosition(hitModeSpawnPoint->transform().position());
    transform().setRotation(hitModeSpawnPoint->transform().rotation());
    return;
  }
  // Levels count from 1 and entries from 0. With 10 entries, level 10 reads entry 9, while levels
  // 0 and 11 are not listed. Testing level >= 1 first keeps a negative level from turning into a
  // huge unsigned value in the cast.
  const bool listed = level >= 1 && static_cast<std::size_t>(level) <= PlayerSpwanPoints.size();
  engine::Object* spawn = listed ? PlayerSpwanPoints[static_cast<std::size_t>(level - 1)].get() : nullptr;
  // Reached both for a level outside the list and for a listed entry that is not set. The first
  // entry may be unset too, in which case the player stays where the scene put it.
  if (spawn == nullptr) {
    engine::Object* first = PlayerSpwanPoints.empty() ? nullptr : PlayerSpwanPoints.front().get();
    world().log().warning("game", "no spawn point for level " + std::to_string(level) + " (PlayerSpwanPoints has " +
                                      std::to_string(PlayerSpwanPoints.size()) + "); the player starts " +
                                      (first != nullptr ? "at the first one" : "where the scene put it"));
    spawn = first;
  }
  if (spawn == nullptr) return;
  transform().setPosition(spawn->transform().position());
  transform().setRotation(spawn->transform().rotation());
}

// Returns -1 whenever the level's own weapon should stay. Without a store, or with a weapon that
// is merely not owned, it does so silently; an index outside the carousel or a weapon with no slot
// is logged.
int PlayerSetup::carouselSlot(const WeaponInventory& weapons) const {
  if (!world().hasStore()) return -1;
  const engine::SettingsStore& store = world().store();
  const int chosen = store.getInt(progress::kWeaponSelected, progress::kWeaponSelectedDefault);
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= weapons::kGuns.size()) {
    world().log().warning("game", "\"WeaponSelected\" holds " + std::to_string(chosen) +
                                      ", which is no weapon of the carousel; the level's first weapon stays");
    return -1;
  }
  const std::string_view name = weapons::kGuns[static_cast<std::size_t>(chosen)];
  const bool available = weapons::isAvailable(store, chosen);
  for (std::size_t slot = 0; slot < weapons.slots.size(); ++slot) {
    // Carousel order and slot order are separate, so the name links them. The first slot with that
    // name decides, even if it turns out not to be owned.
    if (weapons.slots[slot].name != name) continue;
    return (weapons.slots[slot].owned || available) ? static_cast<int>(slot) : -1;
  }
  world().log().warning("game", "the carousel's weapon \"" + std::string(name) + "\" has no slot on \"" +
                                    object().name() + "\"; the level's first weapon stays");
  return -1;
}

void PlayerSetup::giveStartingWeapon(int gameMode, int level) {
  WeaponInventory* weapons = inventory ? inventory.get() : object().getComponent<WeaponInventory>();
  if (weapons == nullptr) {
    world().log().warning("game", "the player \"" + object().name() + "\" has no weapon inventory; no weapon is given");
    return;
  }
  const bool storyWeaponLevel = std::find(storyWeaponLevels.begin(), storyWeaponLevels.end(), level) !=
                                storyWeaponLevels.end();
  StartingWeapon first = startingWeapon(gameMode, storyWeaponLevel);
  // This check comes before the carousel test so that a replaced slot can still give way to the
  // player's choice. For example, hit mode with two slots: slot 2 does not exist, slot 0 takes its
  // place, and an owned carousel weapon in slot 1 is then handed over.
  if (!weapons->isValidSlot(first.slot)) {
    world().log().warning("game", "starting weapon slot " + std::to_string(first.slot) + " does not exist (the player has " +
                                      std::to_string(weapons->slots.size()) + " slots); slot 0 instead");
    first = {kDefaultWeaponSlot, false};
  }
  if (first.slot == kDefaultWeaponSlot) {
    // The carousel's first weapon is slot 0 itself: it keeps the inventory's ownership.
    if (const int chosen = carouselSlot(*weapons); chosen > kDefaultWeaponSlot) first = {chosen, true};
  }
  weapons->giveStartingWeapon(first.slot, first.markOwned);
}

void PlayerSetup::describe(engine::TypeBuilder<PlayerSetup>& type) {
  type.field("PlayerSpwanPoints", &PlayerSetup::PlayerSpwanPoints)
      .field("hitModeSpawnPoint", &PlayerSetup::hitModeSpawnPoint)
      .field("inventory", &PlayerSetup::inventory)
      .field("storyWeaponLevels", &PlayerSetup::storyWeaponLevels);
}

}  // namespace game
