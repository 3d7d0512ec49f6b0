/*
 * Answers which carousel weapons are open and which one is chosen, reading the settings store at
 * each call and writing nothing.
 */
#include "game/core/WeaponCatalog.h"

#include <string>

#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"

namespace game::weapons {

bool isAvailable(const engine::SettingsStore& store, int index) {
  // Comes before the lookup because "ak47" has no flag and would read as locked.
  if (index == 0) return true;
  if (index < 0 || index >= static_cast<int>(kGuns.size())) return false;
  return store.getInt(kGuns[static_cast<std::size_t>(index)], progress::kWeaponLockedDefault) ==
         progress::kWeaponAvailable;
}

int selectedWeapon(const engine::SettingsStore& store) {
  const int stored = store.getInt(progress::kWeaponSelected, progress::kWeaponSelectedDefault);
  if (stored < 0 || stored >= static_cast<int>(kGuns.size()) || !isAvailable(store, stored)) return 0;
  return stored;
}

}  // namespace game::weapons
