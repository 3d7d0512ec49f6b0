/*
 * Offers each accepted back press to the listed dialogs first and raises onBack only when
 * closeLastShown reports that it closed none.
 */
#include "game/core/BackKeyHandler.h"

#include "engine/core/World.h"
#include "game/core/SceneFlow.h"

namespace game {

void BackKeyHandler::update() {
  if (!flow::backPressedForScreens(world())) return;
  if (flow::closeLastShown(dialogs)) return;
  onBack.invoke();
}

void BackKeyHandler::describe(engine::TypeBuilder<BackKeyHandler>& type) {
  type.field("dialogs", &BackKeyHandler::dialogs).field("onBack", &BackKeyHandler::onBack);
}

}  // namespace game
