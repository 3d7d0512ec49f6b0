/*
 * Switches target from the trigger callbacks and keeps no count of entries, so the latest enter or
 * exit decides; without a target both do nothing.
 */
#include "game/level/ShowWhileInside.h"

namespace game {

void ShowWhileInside::onTriggerEnter(engine::Object& other) {
  if (target && other.tag() == "Player") target->setActive(true);
}

void ShowWhileInside::onTriggerExit(engine::Object& other) {
  if (target && other.tag() == "Player") target->setActive(false);
}

void ShowWhileInside::describe(engine::TypeBuilder<ShowWhileInside>& type) {
  type.field("target", &ShowWhileInside::target);
}

}  // namespace game
