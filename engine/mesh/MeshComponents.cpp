/*
 * Adds the three mesh component types to the registry, the skinned renderer among them, each under
 * its class name as a string.
 */
#include "engine/mesh/MeshComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

namespace engine {

void registerMeshComponents(ComponentRegistry& registry) {
  registry.add<MeshFilter>("MeshFilter");
  registry.add<MeshRenderer>("MeshRenderer");
  registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
}

}  // namespace engine
