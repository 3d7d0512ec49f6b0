#pragma once

namespace engine {

class ComponentRegistry;

// Registers "NavMeshAgent" and the scene preparer for navigation: a scene with static
// colliders gets its mesh built from them once its first frame has set the level up (see
// NavMesh::buildAfterSetUp), covering only the squares of scenery where the player and
// the agents stand; a scene without static geometry leaves the world without one.
void registerNavComponents(ComponentRegistry& registry);

}  // namespace engine
