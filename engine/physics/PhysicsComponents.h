#pragma once

namespace engine {

class ComponentRegistry;

// Registers "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider" and "Rigidbody".
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
