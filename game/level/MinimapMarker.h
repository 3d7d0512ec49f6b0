#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The player's mark on a level's minimap: placed every frame where the player stands on the
// map (north up) and turned the way the player faces. On a UI object with a UiRect inside the
// level's map.
//   origin   the world point at the map's centre
//   scale    canvas units per metre of the level
class MinimapMarker : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> player;
  engine::Vec3 origin{0.0f};
  float scale = 1.0f;

  static void describe(engine::TypeBuilder<MinimapMarker>& type);

 protected:
  void lateUpdate() override;
};

}  // namespace game
