/*
 * Fills the given registry by passing it straight to game::registerGameComponents.
 */
#include "app/GameSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "game/GameComponents.h"

namespace app {

void registerAllComponents(engine::ComponentRegistry& registry) {
  game::registerGameComponents(registry);
}

}  // namespace app
