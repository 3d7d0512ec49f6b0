#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the scene-file names of the long-lived services and their helpers.
void registerServiceComponents(engine::ComponentRegistry& registry);

}  // namespace game
