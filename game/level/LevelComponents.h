#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the scene-file names of level set-up, objectives, the battery and the in-level screens.
void registerLevelComponents(engine::ComponentRegistry& registry);

}  // namespace game
