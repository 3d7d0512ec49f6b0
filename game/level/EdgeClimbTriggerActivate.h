#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

namespace game {

// A zone that switches a collider on the first time anything enters it (the ledge the
// player can then climb onto). It never switches it off again.
class EdgeClimbTriggerActivate : public engine::Behaviour {
 public:
  engine::Ref<engine::BoxCollider> triggerToActivate;

  static void describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type);

 protected:
  void onTriggerEnter(engine::Object& other) override;
};

}  // namespace game
