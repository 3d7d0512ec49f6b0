#include "game/services/ServiceComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace game
