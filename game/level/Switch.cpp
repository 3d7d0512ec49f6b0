#include "game/level/Switch.h"

#include "game/core/GameManager.h"

namespace game {

void Switch::start() {
  // Any mode but hit mode plays the story set, so a stray mode value still gives a level.
  const engine::Ref<engine::Object>& chosen = GameManager::currentMode() == kHitMode ? shooting : storyMode;
  if (chosen) chosen->setActive(true);
}

void Switch::describe(engine::TypeBuilder<Switch>& type) {
  type.field("storyMode", &Switch::storyMode).field("shooting", &Switch::shooting);
}

}  // namespace game
