/*
 * Runs a weapon shop on top of the shared carousel: a toggle moves index, and WeaponSwitch then
 * sets the buttons and lock mark from the flag stored under the weapon's name. BuyWeapon changes
 * that flag and the balance in the store and calls WeaponSwitch again, so the display follows the
 * store and not a copy kept here. The same index picks the name, the lock mark and the price, so
 * those lists must be in the same order.
 */
#include "game/frontend/WeaponSelectionHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/frontend/Carousel.h"
#include "game/frontend/UpdateCoins.h"
#include "game/services/Sound.h"

namespace game {

namespace {

// Switches the button's whole object, and skips a button that the scene did not set.
void showButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->object().setActive(shown);
}

// Names with a stored flag that can be bought; BuyWeapon refuses all others.
bool isLockable(const std::string& name) {
  return name == progress::kM4 || name == progress::kSniper || name == progress::kShotgun || name == progress::kMp5;
}

}  // namespace

void WeaponSelectionHandler::start() {
  weaponsList = carousel::build(object());
  playMusic(world(), &AudioClipsSource::LevelSelectionClip);
}

void WeaponSelectionHandler::ToggleRight() {
  // WeaponSwitch is handed to the step so that the buttons and lock mark can follow the weapon
  // shown.
  carousel::step(weaponsList, index, +1, [this] { WeaponSwitch(); });
}

void WeaponSelectionHandler::ToggleLeft() {
  carousel::step(weaponsList, index, -1, [this] { WeaponSwitch(); });
}

void WeaponSelectionHandler::WeaponSwitch() {
  // The carousel steps through weaponsList, not guns, so the index is checked here; a position
  // past the five names leaves the buttons as they were.
  if (index < 0 || index >= static_cast<int>(guns.size())) return;
  const std::string& name = guns[static_cast<std::size_t>(index)];
  if (name.empty()) return;
  const auto lock = static_cast<std::size_t>(index);
  if (name == "ak47") {
    showButton(select, true);
    showButton(unlock, false);
  } else if (isLockable(name)) {
    // Without a store the weapon counts as locked. For example, index 2 is "sniper": if its flag
    // is not kWeaponAvailable, select is hidden, and unlock and LockObjs[2] are shown.
    const bool available = world().hasStore() && world().store().getInt(name) == progress::kWeaponAvailable;
    showButton(select, available);
    showButton(unlock, !available);
    // LockObjs is indexed by weapon position, so its slot 0 belongs to "ak47" even though that
    // branch does not touch it. A list that is too short just skips the mark.
    if (lock < LockObjs.size()) flow::setShown(LockObjs[lock], !available);
  }
}

void WeaponSelectionHandler::BuyWeapon() {
  if (index < 0 || index >= static_cast<int>(guns.size()) || !world().hasStore()) return;
  const std::string& name = guns[static_cast<std::size_t>(index)];
  engine::SettingsStore& store = world().store();
  // A weapon already owned stops here, so a second press does not charge for it again.
  if (!isLockable(name) || store.getInt(name) == progress::kWeaponAvailable) return;
  const auto position = static_cast<std::size_t>(index);
  const int price = position < coins.size() ? coins[position] : 0;
  const int balance = store.getInt(progress::kScore, progress::kScoreDefault);
  // A price of 300 with a balance of 250 shows the notice and writes nothing; a balance of 300
  // passes and leaves 0. A negative price is refused too, since subtracting it would add coins.
  if (price < 0 || balance < price) {
    flow::setShown(noCoins, true);
    return;
  }
  store.setInt(name, progress::kWeaponAvailable);
  store.setInt(progress::kScore, balance - price);
  world().log().info("game", "bought " + name + " for " + std::to_string(price) + " coins");
  // WeaponSwitch and the counters read the store again, so they must come after both writes above.
  WeaponSwitch();
  for (const auto& counter : coinCounters) {
    if (counter) counter->Refresh();
  }
}

void WeaponSelectionHandler::Confirm() {
  if (world().hasStore()) world().store().setInt(progress::kWeaponSelected, index);
  flow::changeScene(world(), scenes::kLevelSelection);
}

void WeaponSelectionHandler::NextButtonClick() { flow::changeScene(world(), scenes::kLoading); }

// The value passed in is ignored, so this does the same as NextButtonClick.
void WeaponSelectionHandler::LevelButtonPressed(int /*val*/) { flow::changeScene(world(), scenes::kLoading); }

void WeaponSelectionHandler::BackButtonClick() { flow::changeScene(world(), scenes::kMainMenu); }

void WeaponSelectionHandler::Ok() { flow::setShown(noCoins, false); }

void WeaponSelectionHandler::dumpState(engine::StateWriter& out) const {
  out["index"] = index;
  // A position outside guns is reported as an empty name instead of reading past the array.
  out["weapon"] = index >= 0 && index < static_cast<int>(guns.size()) ? guns[static_cast<std::size_t>(index)] : "";
}

void WeaponSelectionHandler::describe(engine::TypeBuilder<WeaponSelectionHandler>& type) {
  type.field("select", &WeaponSelectionHandler::select)
      .field("unlock", &WeaponSelectionHandler::unlock)
      .field("LockObjs", &WeaponSelectionHandler::LockObjs)
      .field("noCoins", &WeaponSelectionHandler::noCoins)
      .field("coins", &WeaponSelectionHandler::coins)
      .field("coinCounters", &WeaponSelectionHandler::coinCounters)
      .method("ToggleLeft", &WeaponSelectionHandler::ToggleLeft)
      .method("ToggleRight", &WeaponSelectionHandler::ToggleRight)
      .method("WeaponSwitch", &WeaponSelectionHandler::WeaponSwitch)
      .method("Confirm", &WeaponSelectionHandler::Confirm)
      .method("NextButtonClick", &WeaponSelectionHandler::NextButtonClick)
      .method("BackButtonClick", &WeaponSelectionHandler::BackButtonClick)
      .method("LevelButtonPressed", &WeaponSelectionHandler::LevelButtonPressed)
      .method("Ok", &WeaponSelectionHandler::Ok)
      .method("BuyWeapon", &WeaponSelectionHandler::BuyWeapon);
}

}  // namespace game
