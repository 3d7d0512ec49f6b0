#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the first-person kit's components under their class names. A name already
// registered is left as it is, so calling this twice (or after registering some of them by
// hand) is harmless.
void registerKitComponents(engine::ComponentRegistry& registry);

}  // namespace game
