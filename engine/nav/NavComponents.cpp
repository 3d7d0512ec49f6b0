#include "engine/nav/NavComponents.h"


#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSceneGeometry.h"

namespace engine {

namespace {

// A level scene keeps the scenery of every level and sets up the chosen one in its first
// frame; the mesh is built then, from what is active where the characters stand, so the
// loader's thread only finds out whether the scene has scenery at all.
ScenePrepared prepareNavigation(const SceneFile& file, Log&) {
  if (collectStaticGeometry(file.document()).empty()) {
    return [](World& world) {
      if (NavMesh* navigation = world.findSystem<NavMesh>()) navigation->setData(nullptr);
    };
  }
  return [name = file.fileName()](World& world) { world.system<NavMesh>().buildAfterSetUp(name); };
}

}  // namespace

void registerNavComponents(ComponentRegistry& registry) {
  registry.add<NavMeshAgent>("NavMeshAgent");
  registry.addScenePreparer(prepareNavigation);
}

}  // namespace engine
