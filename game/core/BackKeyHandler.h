#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// The back key on a screen that leads back somewhere (the level selection, the shop): it
// closes an open dialog first (dialogs, the last shown one first), and otherwise raises
// onBack, which the scene binds to the screen's back button operation.
//
// Scene file ("BackKeyHandler"): dialogs, onBack.
class BackKeyHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Object>> dialogs;
  engine::Event onBack;

  static void describe(engine::TypeBuilder<BackKeyHandler>& type);

 protected:
  void update() override;
};

}  // namespace game
