#include "game/frontend/FrontendComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerFrontendComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
