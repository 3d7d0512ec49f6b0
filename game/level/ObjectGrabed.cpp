/*
 * Carries out a press of the open or item button. The chosen level's ending rule selects the
 * action, PlayerGameManager's grabed flag says whether the press counts, and a delayed call by
 * name then raises the completed event through UiManager.
 */
#include "game/level/ObjectGrabed.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/level/GamePlayManager.h"
#include "game/level/OpenRespectiveDoor.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/UiManager.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Sound.h"

namespace game {

void ObjectGrabed::ItemPressed() {
  // Without a player controller this is false, so the press completes nothing and just hides the
  // object.
  const bool grabed = PlayerGameManager::instance && PlayerGameManager::instance->grabed;
  const LevelRules::Ending ending = GamePlayManager::chosenRules().end();
  if (grabed && ending == LevelRules::Ending::OpenButton) {
    if (OpenRespectiveDoor::Instance) OpenRespectiveDoor::Instance->opendoors();
    world().log().info("game", "LEVEL UP");
    invoke("LeveComplete", kCompleteDelaySeconds);
  }
  // For this ending PlayerGameManager sets grabed once no object is left to grab, so the vehicles
  // cannot be swapped earlier.
  if (grabed && ending == LevelRules::Ending::ItemButton) {
    if (truck1) truck1->setActive(false);
    if (Truck2) Truck2->setActive(true);
    invoke("LeveComplete", kCompleteDelaySeconds);
    playEffect(world(), &AudioClipsSource::grab);
  }
  // The timed completion still comes: timed calls run on inactive objects.
  object().setActive(false);
}

void ObjectGrabed::LeveComplete() {
  // The screen manager is looked up when the delay has passed, not at the press.
  if (UiManager::Instance) UiManager::Instance->OnLevelCompleted.invoke();
}

void ObjectGrabed::describe(engine::TypeBuilder<ObjectGrabed>& type) {
  type.field("truck1", &ObjectGrabed::truck1)
      .field("Truck2", &ObjectGrabed::Truck2)
      .method("ItemPressed", &ObjectGrabed::ItemPressed)
      .method("LeveComplete", &ObjectGrabed::LeveComplete);
}

}  // namespace game
