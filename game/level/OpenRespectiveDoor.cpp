#include "game/level/OpenRespectiveDoor.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/level/GamePlayManager.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Sound.h"

namespace game {

void OpenRespectiveDoor::awake() { Instance = this; }

void OpenRespectiveDoor::start() {
  if (GamePlayManager::chosenRules().mainDoorOpensAtStart() && mainDoor) opendoors();
}

void OpenRespectiveDoor::opendoors() {
  world().log().info("game", "door open");
  auto& tweens = world().system<engine::Tweens>();
  // A door without an open rotation stays shut: the scene lists one rotation per door.
  for (std::size_t i = 0; i < Doors.size() && i < DoorOpenPositions.size(); ++i) {
    if (Doors[i]) tweens.rotate(*Doors[i], DoorOpenPositions[i], kSwingSeconds, engine::TweenSpace::World);
  }
  // Only the door the player opens by hand is heard; those open from the start are silent.
  if (!GamePlayManager::chosenRules().mainDoorOpensAtStart() && mainDoor) playEffect(world(), &AudioClipsSource::openDoor);
}

void OpenRespectiveDoor::describe(engine::TypeBuilder<OpenRespectiveDoor>& type) {
  type.field("Doors", &OpenRespectiveDoor::Doors)
      .field("DoorOpenPositions", &OpenRespectiveDoor::DoorOpenPositions)
      .field("CanOpenDoor", &OpenRespectiveDoor::CanOpenDoor)
      .field("mainDoor", &OpenRespectiveDoor::mainDoor)
      .method("opendoors", &OpenRespectiveDoor::opendoors);
}

}  // namespace game
