/*
 * Turns an object toward one entry of the chosen level's Objects list at a time. start() picks the
 * first target from currentObjectNumber, update() faces it every frame, and nextObject() steps the
 * number on. All lookups go through objectAt(), which gives an empty reference when there is no
 * level or no such entry, and update() then leaves the arrow's rotation alone.
 */
#include "game/level/DirectionArrow.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StateWriter.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/GamePlayManager.h"

namespace game {

void DirectionArrow::awake() {
  if (!Instance) Instance = this;
}

void DirectionArrow::start() {
  const LevelSetting* entry = GamePlayManager::chosenLevel();
  if (!GamePlayManager::instance) {
    world().log().warning("game", "the direction arrow found no level set-up controller; it points nowhere");
  }
  // Without a level entry the count is 0, so nextObject() can never change the target.
  totalObjects = entry == nullptr ? 0 : static_cast<int>(entry->Objects.size());
  target = objectAt(currentObjectNumber);
}

void DirectionArrow::update() {
  if (target) transform().lookAt(target->transform().position());
}

void DirectionArrow::nextObject() {
  // The number goes up even when the target stays. With 3 objects the calls give 1, 2 and 3; the
  // last is not below 3, so the arrow stays on index 2.
  ++currentObjectNumber;
  if (!GamePlayManager::chosenRules().arrowKeepsFirstObject && currentObjectNumber < totalObjects) {
    target = objectAt(currentObjectNumber);
  }
}

engine::Ref<engine::Object> DirectionArrow::objectAt(int index) const {
  // Asked quietly: a level without configuration was reported when the arrow started.
  if (!GamePlayManager::instance || index < 0) return {};
  const LevelSetting* entry = GamePlayManager::chosenLevel();
  // Checked against the list as it is now, not against totalObjects, which was counted at the
  // start.
  if (entry == nullptr || static_cast<std::size_t>(index) >= entry->Objects.size()) return {};
  return entry->Objects[static_cast<std::size_t>(index)];
}

void DirectionArrow::dumpState(engine::StateWriter& out) const {
  out["target"] = target ? target->path() : std::string();
  out["totalObjects"] = totalObjects;
  out["currentObjectNumber"] = currentObjectNumber;
}

void DirectionArrow::describe(engine::TypeBuilder<DirectionArrow>& type) {
  type.field("target", &DirectionArrow::target)
      .field("totalObjects", &DirectionArrow::totalObjects)
      .field("currentObjectNumber", &DirectionArrow::currentObjectNumber)
      .method("nextObject", &DirectionArrow::nextObject);
}

}  // namespace game
