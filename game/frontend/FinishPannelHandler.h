#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The finish panel's buttons: in one after another (next, main menu, restart), out together.
// Both operations run on real time and are bound in the scene.
class FinishPannelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> next;
  engine::Ref<engine::Object> Restart;
  engine::Ref<engine::Object> MainMenu;

  void OnFinishPannelOpen();
  void OnFinishPannelClose();

  static void describe(engine::TypeBuilder<FinishPannelHandler>& type);
};

}  // namespace game
