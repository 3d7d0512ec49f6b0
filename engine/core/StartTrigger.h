#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace engine {

// Raises its event once, a delay of game time after its own first frame: how a scene
// file starts things like a level's set-up without code. A pause holds the delay back.
class StartTrigger : public Behaviour {
 public:
  float delay = 0.0f;
  Event onTrigger;

  [[nodiscard]] bool fired() const { return fired_; }

  static void describe(TypeBuilder<StartTrigger>& type);

 protected:
  void start() override;
  void update() override;

 private:
  double startedAt_ = 0.0;
  bool fired_ = false;
};

}  // namespace engine
