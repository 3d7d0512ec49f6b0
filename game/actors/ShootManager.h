#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/actors/EnemyPoolManager.h"

namespace game {

// Switches hit mode's spawner on: a spawner placed disabled makes its first spawn only then.
// Bound in the scene (a start button, an animation event).
class ShootManager : public engine::Behaviour {
 public:
  engine::Ref<EnemyPoolManager> Enemies;

  void EnableEneimes();

  static void describe(engine::TypeBuilder<ShootManager>& type);
};

}  // namespace game
