#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The pause panel's buttons: in one after another (resume, main menu, restart), out together.
// Both operations run on real time and are bound in the scene.
class PausePannelHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> Resume;
  engine::Ref<engine::Object> Restart;
  engine::Ref<engine::Object> MainMenu;

  void OnPausePannelOpen();
  void OnPausePannelClose();

  static void describe(engine::TypeBuilder<PausePannelHandler>& type);
};

}  // namespace game
