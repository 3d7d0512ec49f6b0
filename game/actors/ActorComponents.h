#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the scene-file names of enemies, allies and ambient behaviours.
void registerActorComponents(engine::ComponentRegistry& registry);

}  // namespace game
