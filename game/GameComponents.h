#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component type the game's scenes can name, the engine's and the game's,
// each under its class name.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
