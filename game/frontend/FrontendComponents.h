#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the scene-file names of menus, result screens and animated panels.
void registerFrontendComponents(engine::ComponentRegistry& registry);

}  // namespace game
