// A scene file as the loader reads it: parsed and checked, and when it passes, built into
// a world whose first frame then runs.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"

namespace {

// Built on the first call and kept for the life of the process, so later inputs skip the
// registration. Parsing and the world share this one registry, so a file is checked against the
// same component types it is then built from.
engine::ComponentRegistry& registry() {
  static engine::ComponentRegistry components = [] {
    engine::ComponentRegistry made;
    engine::registerCoreComponents(made);
    engine::registerUiComponents(made);
    engine::registerMeshComponents(made);
    engine::registerPhysicsComponents(made);
    engine::registerNavComponents(made);
    engine::registerAnimComponents(made);
    return made;
  }();
  return components;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // The view carries its own length, since the input bytes need not end in a zero.
  const std::shared_ptr<const engine::SceneFile> file = engine::SceneFile::parse(text, "fuzz.json", registry(), error);
  if (file == nullptr) return 0;
  engine::Log log;
  log.setEcho(false);
  // The world is given a pointer to the log, so the log is declared first and destroyed last.
  engine::World world(engine::WorldConfig{&log, &registry()});
  file->build(world);
  world.step(1.0f / 60.0f);
  return 0;
}
