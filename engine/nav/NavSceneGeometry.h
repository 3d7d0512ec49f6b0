#pragma once

#include "engine/core/SceneValue.h"
#include "engine/nav/NavGeometry.h"

namespace engine {

// The static scenery of a scene file as navigation geometry: every collider that is not a
// trigger ("BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider" with the
// object's "MeshFilter" shape) on an object with no "Rigidbody" on itself or a parent.
// Inactive objects count too: a level scene keeps each level's scenery switched off until
// that level is chosen. Characters are
// not scenery: objects with a "NavMeshAgent", tagged "Player" or on the enemy layer are
// left out, with their children. Reads only the checked document (SceneFile::document()),
// so it runs on the loader's thread.
[[nodiscard]] NavGeometry collectStaticGeometry(SceneValue document);

}  // namespace engine
