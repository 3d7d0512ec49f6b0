#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the first-person kit's components under their class names.
void registerKitComponents(engine::ComponentRegistry& registry);

}  // namespace game
