#pragma once

namespace engine {

class ComponentRegistry;

// Registers "MeshFilter" and "MeshRenderer" (their fields are listed beside each class).
void registerMeshComponents(ComponentRegistry& registry);

}  // namespace engine
