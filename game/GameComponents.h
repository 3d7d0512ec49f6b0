#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component of the game under its class name, the name scene files use.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
