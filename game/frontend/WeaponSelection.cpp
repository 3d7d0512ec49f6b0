/*
 * Builds a list of weapon objects from its own object at start, steps an index through it from the
 * two toggle methods, and on confirm stores that index before changing to the level selection.
 */
#include "game/frontend/WeaponSelection.h"

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"
#include "game/frontend/Carousel.h"

namespace game {

void WeaponSelection::start() { weaponsList = carousel::build(object()); }

void WeaponSelection::ToggleRight() { carousel::step(weaponsList, index, +1); }

void WeaponSelection::ToggleLeft() { carousel::step(weaponsList, index, -1); }

void WeaponSelection::Confirm() {
  // Without a store the choice is not kept, but the scene still changes.
  if (world().hasStore()) world().store().setInt(progress::kWeaponSelected, index);
  flow::changeScene(world(), scenes::kLevelSelection);
}

void WeaponSelection::describe(engine::TypeBuilder<WeaponSelection>& type) {
  type.method("ToggleLeft", &WeaponSelection::ToggleLeft)
      .method("ToggleRight", &WeaponSelection::ToggleRight)
      .method("Confirm", &WeaponSelection::Confirm);
}

}  // namespace game
