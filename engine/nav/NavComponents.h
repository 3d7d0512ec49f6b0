#pragma once

namespace engine {

class ComponentRegistry;

// Registers "NavMeshAgent" and the scene preparer that builds each loading scene's
// navigation mesh from its static colliders, off the main thread for a background load.
// The mesh takes over when the scene activates; a scene without static geometry leaves
// the world without one.
void registerNavComponents(ComponentRegistry& registry);

}  // namespace engine
