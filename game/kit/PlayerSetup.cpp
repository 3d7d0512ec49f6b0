/*
 * Prepares the player for the chosen level when the scene starts: start() reads the level and mode
 * from GameManager, moves the object to that level's spawn point, then hands the inventory its
 * first weapon. The two steps are independent, so a missing spawn point still leaves the player
 * armed.
 */
#include "game/kit/PlayerSetup.h"

#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/level/GamePlayManager.h"

namespace game {

namespace {
constexpr int kStoryWeaponSlot = 14;
constexpr int kHitModeWeaponSlot = 2;
constexpr int kDefaultWeaponSlot = 0;
constexpr int kLastStoryWeaponLevel = 5;
}  // namespace

PlayerSetup::StartingWeapon PlayerSetup::startingWeapon(int gameMode, int selectedLevel) {
  // Story levels 1 to 5 give slot 14, marked as owned; story level 6 falls through to slot 0, not
  // marked.
  if (gameMode == kStoryMode && selectedLevel >= 1 && selectedLevel <= kLastStoryWeaponLevel) {
    return {kStoryWeaponSlot, true};
  }
  if (gameMode == kHitMode) return {kHitModeWeaponSlot, true};
  return {kDefaultWeaponSlot, false};
}

void PlayerSetup::start() {
  const int level = GameManager::currentLevel();
  placeAtSpawnPoint(level);
  giveStartingWeapon(GameManager::currentMode(), level);
}

void PlayerSetup::placeAtSpawnPoint(int level) {
  // Levels count from 1 and the list from 0, so level 3 reads entry 2. Testing level >= 1 first
  // keeps a negative number from becoming a huge index in the cast.
  const bool listed = level >= 1 && static_cast<std::size_t>(level) <= PlayerSpwanPoints.size();
  if (listed && PlayerSpwanPoints[static_cast<std::size_t>(level - 1)]) {
    const engine::Transform& spawn = PlayerSpwanPoints[static_cast<std::size_t>(level - 1)]->transform();
    transform().setPosition(spawn.position());
    transform().setRotation(spawn.rotation());
    return;
  }
  // A level the scene does not configure at all is reported once by the set-up controller.
  if (GamePlayManager::instance && GamePlayManager::instance->levelSetting(level) == nullptr) return;
  // Reached for a level beyond the list and also for an entry left empty.
  world().log().warning("game", "no spawn point for level " + std::to_string(level) + " (PlayerSpwanPoints has " +
                                    std::to_string(PlayerSpwanPoints.size()) +
                                    "); the player starts where the scene put it");
}

void PlayerSetup::giveStartingWeapon(int gameMode, int level) {
  // An inventory set in the scene wins over the one on this object.
  WeaponInventory* weapons = inventory ? inventory.get() : object().getComponent<WeaponInventory>();
  if (weapons == nullptr) {
    world().log().warning("game", "the player \"" + object().name() + "\" has no weapon inventory; no weapon is given");
    return;
  }
  const StartingWeapon first = startingWeapon(gameMode, level);
  weapons->giveStartingWeapon(first.slot, first.markOwned);
}

void PlayerSetup::describe(engine::TypeBuilder<PlayerSetup>& type) {
  type.field("PlayerSpwanPoints", &PlayerSetup::PlayerSpwanPoints).field("inventory", &PlayerSetup::inventory);
}

}  // namespace game
