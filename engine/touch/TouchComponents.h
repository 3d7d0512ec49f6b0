#pragma once

namespace engine {

class ComponentRegistry;

// Registers "TouchControlsZone".
void registerTouchComponents(ComponentRegistry& registry);

}  // namespace engine
