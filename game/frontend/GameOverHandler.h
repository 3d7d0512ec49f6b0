#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The game-over panel's buttons: in one after another (main menu, restart), out together.
// Both operations run on real time and are bound in the scene.
class GameOverHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> Restart;
  engine::Ref<engine::Object> MainMenu;

  void OnGOverPannelOpen();
  void OnGOverPannelClose();

  static void describe(engine::TypeBuilder<GameOverHandler>& type);
};

}  // namespace game
