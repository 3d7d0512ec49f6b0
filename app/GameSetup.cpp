#include "app/GameSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"

namespace app {

void registerAllComponents(engine::ComponentRegistry& registry) {
  engine::registerCoreComponents(registry);
  engine::registerUiComponents(registry);
  game::registerGameComponents(registry);
}

}  // namespace app
