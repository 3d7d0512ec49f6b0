#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// Chooses which of the level scene's two object sets is played: the hit-mode one or the
// story-mode one. It only switches on; whatever the scene left active stays active.
class Switch : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> storyMode;
  engine::Ref<engine::Object> shooting;

  static void describe(engine::TypeBuilder<Switch>& type);

 protected:
  void start() override;
};

}  // namespace game
