/*
 * Starts a background load of the level scene and polls it once per frame. While it runs, its
 * progress goes to the bar and the text; a failure goes to showFailure, which logs the reason and
 * opens a panel. BackToMainMenu is the bindable way out to the menu.
 */
#include "game/core/LoadingScriptHandler.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Strings.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "game/core/SceneFlow.h"
#include "game/core/SceneNames.h"

namespace game {

void LoadingScriptHandler::start() { startRoutine(LoadAsychronously(scenes::kLevelScenePosition)); }

engine::Routine LoadingScriptHandler::LoadAsychronously(int sceneIndex) {
  auto load = world().scenes().loadInBackground(sceneIndex);
  // Must come before the loop, which dereferences load.
  if (!load) {
    showFailure("There is no level scene at position " + std::to_string(sceneIndex) + " of the scene list.");
    co_return;
  }
  while (!load->isDone()) {
    // Tested before the progress is shown, so a failed load leaves the bar where it stood.
    if (load->failed()) {
      showFailure(load->error());
      co_return;
    }
    ShowProgress(load->progress());
    co_await engine::nextFrame();
  }
  // Catches a load that became done and failed together: the loop then ends without reaching its
  // own test.
  if (load->failed()) showFailure(load->error());
}

void LoadingScriptHandler::ShowProgress(float reportedProgress) {
  // Rescales so that a reported kReadyProgress already fills the bar; anything above it is held at
  // 1.
  const float progress = std::clamp(reportedProgress / kReadyProgress, 0.0f, 1.0f);
  if (LoadingBar) LoadingBar->setFillAmount(progress);
  if (LoadingProgress) LoadingProgress->setText(percentText(progress));
}

std::string LoadingScriptHandler::percentText(float progress) {
  const float percent = progress * 100.0f;
  char digits[32];
  // Keeps up to seven significant digits and drops trailing zeros: 0.5 becomes "50%" and 0.125
  // becomes "12.5%".
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(percent));
  return std::string(digits) + "%";
}

void LoadingScriptHandler::showFailure(const std::string& reason) {
  // Logged first and without need of a scene object, so the reason is recorded even when
  // FailedText is not set.
  world().log().error("game", "the level could not be loaded: " + reason);
  if (FailedText) FailedText->setText(world().system<engine::Strings>().text("theLevelCouldNot") + "\n" + reason);
  flow::setShown(FailedPanel, true);
}

void LoadingScriptHandler::BackToMainMenu() { flow::changeScene(world(), scenes::kMainMenu); }

void LoadingScriptHandler::describe(engine::TypeBuilder<LoadingScriptHandler>& type) {
  type.field("LoadingBar", &LoadingScriptHandler::LoadingBar)
      .field("LoadingProgress", &LoadingScriptHandler::LoadingProgress)
      .field("FailedPanel", &LoadingScriptHandler::FailedPanel)
      .field("FailedText", &LoadingScriptHandler::FailedText)
      .method("BackToMainMenu", &LoadingScriptHandler::BackToMainMenu);
}

}  // namespace game
