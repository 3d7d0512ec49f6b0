/*
 * Gathers triangles from the static colliders of a running world, in two ways. One puts them all
 * into a single geometry; the other hands them to NavIslands piece by piece, with the positions of
 * players and agents as anchors, and returns what it makes of them. Both use the same collider
 * test, so a change to one belongs in the other.
 */
#include "engine/nav/NavWorldGeometry.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavIslands.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Looks up through the parents too, so a collider on a character's child object is left out as
// well.
bool isCharacter(const Object& object) {
  for (const Object* at = &object; at != nullptr; at = at->parent()) {
    if (at->compareTag("Player") || at->layer() == layers::kEnemy || at->getComponent<NavMeshAgent>() != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

NavGeometry collectWorldGeometry(const World& world) {
  NavGeometry geometry;
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || object->isDestroyPending()) continue;
    for (const Collider* collider : object->getComponents<Collider>()) {
      if (!collider->enabled() || collider->isTrigger || !collider->isStatic() || isCharacter(*object)) continue;
      positions.clear();
      indices.clear();
      collider->appendWorldTriangles(positions, indices);
      // The collider has already written world positions, hence the identity matrix.
      geometry.addTriangles(Mat4(1.0f), positions, indices);
    }
  }
  return geometry;
}

NavGeometry collectSetUpGeometry(const World& world) {
  NavIslands islands;
  std::vector<Vec3> anchors;
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
  for (const auto& object : world.objects()) {
    if (object->isDestroyed() || object->isDestroyPending()) continue;
    if (object->activeInHierarchy()) {
      const NavMeshAgent* agent = object->getComponent<NavMeshAgent>();
      // A player needs only to be active to count as an anchor, while an agent must also be
      // enabled.
      if (object->compareTag("Player") || (agent != nullptr && agent->enabled())) {
        anchors.push_back(object->transform().position());
      }
    }
    for (const Collider* collider : object->getComponents<Collider>()) {
      if (!collider->enabled() || collider->isTrigger || !collider->isStatic() || isCharacter(*object)) continue;
      positions.clear();
      indices.clear();
      collider->appendWorldTriangles(positions, indices);
      islands.addPiece(positions, indices);
    }
  }
  return islands.anchored(anchors);
}

}  // namespace engine
