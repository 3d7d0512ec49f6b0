/*
 * Enables the linked collider whenever something enters this trigger; later entries just enable it
 * again, and with no link nothing happens.
 */
#include "game/level/EdgeClimbTriggerActivate.h"

namespace game {

void EdgeClimbTriggerActivate::onTriggerEnter(engine::Object& /*other*/) {
  if (triggerToActivate) triggerToActivate->setEnabled(true);
}

void EdgeClimbTriggerActivate::describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& type) {
  type.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

}  // namespace game
