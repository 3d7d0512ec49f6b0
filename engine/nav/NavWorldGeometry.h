#pragma once

#include "engine/nav/NavGeometry.h"

namespace engine {

class World;

// The same scenery as collectStaticGeometry, read from a world's live colliders (for
// levels made in code, and to rebuild after the scenery changed): every enabled collider
// that is not a trigger and has no Rigidbody, on objects active or not, characters left out.
[[nodiscard]] NavGeometry collectWorldGeometry(const World& world);

// The scenery of a level as it was set up: the colliders collectWorldGeometry takes, but
// only the islands of them (see NavIslands.h) where the active player or an active,
// enabled agent stands; all of them when neither stands on any.
[[nodiscard]] NavGeometry collectSetUpGeometry(const World& world);

}  // namespace engine
