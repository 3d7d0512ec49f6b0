#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/actors/ActorComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/frontend/FrontendComponents.h"
#include "game/kit/KitComponents.h"
#include "game/level/LevelComponents.h"
#include "game/services/ServiceComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  // Game state and scene flow.
  registry.add<GameManager>("GameManager");
  registry.add<GameData>("GameData");
  registerLevelComponents(registry);
  registerActorComponents(registry);
  registerFrontendComponents(registry);
  registerServiceComponents(registry);
  registerKitComponents(registry);
}

}  // namespace game
