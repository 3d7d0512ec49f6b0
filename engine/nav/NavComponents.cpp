#include "engine/nav/NavComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSceneGeometry.h"

namespace engine {

namespace {

ScenePrepared prepareNavigation(const SceneFile& file, Log& log) {
  const NavGeometry geometry = collectStaticGeometry(file.document());
  if (geometry.empty()) {
    return [](World& world) {
      if (NavMesh* navigation = world.findSystem<NavMesh>()) navigation->setData(nullptr);
    };
  }
  std::string error;
  std::shared_ptr<const NavMeshData> data = NavMeshData::build(geometry, NavBuildSettings{}, error);
  if (data == nullptr) {
    log.warning("nav", file.fileName() + ": " + error);
  } else {
    log.info("nav", file.fileName() + ": navigation mesh of " + std::to_string(data->polygonCount()) +
                        " polygons from " + std::to_string(geometry.triangleCount()) + " triangles");
  }
  return [data](World& world) { world.system<NavMesh>().setData(data); };
}

}  // namespace

void registerNavComponents(ComponentRegistry& registry) {
  registry.add<NavMeshAgent>("NavMeshAgent");
  registry.addScenePreparer(prepareNavigation);
}

}  // namespace engine
