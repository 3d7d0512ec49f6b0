#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

// A trigger volume that shows an object while the player (tagged "Player") stands inside it
// and hides it when the player leaves: how the level-5 item button is offered beside the
// truck. A button pressed and hidden inside comes back on the next visit.
class ShowWhileInside : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> target;

  static void describe(engine::TypeBuilder<ShowWhileInside>& type);

 protected:
  void onTriggerEnter(engine::Object& other) override;
  void onTriggerExit(engine::Object& other) override;
};

}  // namespace game
