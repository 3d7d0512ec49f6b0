#pragma once

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/mesh/MeshComponents.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

// A game world that also knows the mesh components (until the game's own registration
// includes them, after which this adds nothing).
struct SceneryWorld : GameWorld {
  SceneryWorld() {
  }
};

}  // namespace game::testing
