#include "game/level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"

namespace game {

void registerLevelComponents(engine::ComponentRegistry& registry) {
  registry.add<GamePlayManager>("GamePlayManager");
  registry.add<DirectionArrow>("DirectionArrow");
  registry.add<ArrowMomentScript>("ArrowMomentScript");
}

}  // namespace game
