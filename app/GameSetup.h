#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

// Every component type scene files may name: the engine's and the game's.
void registerAllComponents(engine::ComponentRegistry& registry);

}  // namespace app
