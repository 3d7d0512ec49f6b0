#pragma once

namespace engine {

class ComponentRegistry;

// Registers "Animator" (controller states and triggers) and "Animation" (named clips).
void registerAnimComponents(ComponentRegistry& registry);

}  // namespace engine
