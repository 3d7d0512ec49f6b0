/*
 * Pairs each level behaviour's C++ type with the string by which scene files name it, so that the
 * engine can create the component from a scene.
 */
#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/CutSceneDolly.h"
#include "game/level/DirectionArrow.h"
#include "game/level/EdgeClimbTriggerActivate.h"
#include "game/level/GamePlayManager.h"
#include "game/level/MinimapMarker.h"
#include "game/level/ObjectGrabed.h"
#include "game/level/OpenRespectiveDoor.h"
#include "game/level/ObjectiveHandler.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/PlayerSetup.h"
#include "game/level/RingLift.h"
#include "game/level/ShowWhileInside.h"
#include "game/level/Switch.h"
#include "game/level/TimerScript.h"
#include "game/level/TorchFlicker.h"
#include "game/level/UiManager.h"

namespace game {

// The strings are shared with the scene data, so renaming a class must leave its string alone
// unless the scenes change too; that includes spellings such as ObjectGrabed. A new level
// behaviour needs both its include above and an add here before a scene can name it. No add uses
// the result of another.
void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<GamePlayManager>("GamePlayManager");
  registry.add<DirectionArrow>("DirectionArrow");
  registry.add<ArrowMomentScript>("ArrowMomentScript");
  registry.add<PlayerGameManager>("PlayerGameManager");
  registry.add<PlayerSetup>("PlayerSetup");
  registry.add<Switch>("Switch");
  registry.add<RingLift>("RingLift");
  registry.add<TimerScript>("TimerScript");
  registry.add<TorchFlicker>("TorchFlicker");
  registry.add<ObjectGrabed>("ObjectGrabed");
  registry.add<OpenRespectiveDoor>("OpenRespectiveDoor");
  registry.add<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
  registry.add<UiManager>("UiManager");
  registry.add<ObjectiveHandler>("ObjectiveHandler");
  registry.add<ShowWhileInside>("ShowWhileInside");
  registry.add<CutSceneDolly>("CutSceneDolly");
  registry.add<MinimapMarker>("MinimapMarker");
}

}  // namespace game
