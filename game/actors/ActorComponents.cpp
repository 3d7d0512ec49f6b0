#include "game/actors/ActorComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerActorComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
