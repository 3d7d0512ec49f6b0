/*
 * Gives an accepted back press one of three outcomes, tried in order: ignored, spent on closing a
 * dialog, or passed to PauseMenu to toggle the pause.
 */
#include "game/core/BackPressPause.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/core/SceneFlow.h"

namespace game {

void BackPressPause::start() { pause = false; }

void BackPressPause::update() {
  if (!flow::backPressedForScreens(world())) return;
  for (const auto& screen : ignoreWhileShown) {
    if (screen && screen->activeInHierarchy()) return;
  }
  if (flow::closeLastShown(dialogs)) return;
  // Without a pauseMenu, pause keeps its last value for PauseMenu to invert; with one, an open
  // menu sets it to true and the press resumes.
  if (pauseMenu) pause = pauseMenu->activeSelf();
  PauseMenu();
}

void BackPressPause::PauseMenu() {
  pause = !pause;
  flow::setShown(pauseMenu, pause);
  world().time().setTimeScale(pause ? 0.0f : 1.0f);
}

void BackPressPause::describe(engine::TypeBuilder<BackPressPause>& type) {
  type.field("pauseMenu", &BackPressPause::pauseMenu)
      .field("dialogs", &BackPressPause::dialogs)
      .field("ignoreWhileShown", &BackPressPause::ignoreWhileShown)
      .method("PauseMenu", &BackPressPause::PauseMenu);
}

}  // namespace game
